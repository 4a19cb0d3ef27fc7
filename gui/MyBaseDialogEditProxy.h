// Layout of the WhoIs server editor: the server's name and its URL (the
// host the lookup contacts), then OK and Cancel.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

class MyBaseDialogEditProxy : public wxDialog {
public:
    explicit MyBaseDialogEditProxy(wxWindow* parent);

    wxTextCtrl* GetNameField() const { return m_name; }
    wxTextCtrl* GetUrlField() const { return m_url; }

protected:
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_url = nullptr;
};
