// The WhoIs server editor: a server's name and its URL (the host the
// lookup contacts). OK trims both and checks that they can be stored; the
// WhoIs window stores what the editor hands back.
#pragma once

#include "gui/MyBaseDialogEditProxy.h"

class MyDialogProxyEdit : public MyBaseDialogEditProxy {
public:
    // name and host: the server to edit; both empty for a new one.
    MyDialogProxyEdit(wxWindow* parent, const wxString& name, const wxString& host);

    bool TransferDataFromWindow() override;

    // What OK took, trimmed.
    wxString GetName() const { return m_name->GetValue(); }
    wxString GetHost() const { return m_url->GetValue(); }
};
