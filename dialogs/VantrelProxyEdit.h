// The WhoIs server editor: a new server, or the one selected in the WhoIs
// window's server list (found by its host). OK trims and checks the name
// and the URL and stores the server at once.
#pragma once

#include "gui/MyBaseDialogEditProxy.h"

class MyDialogWhoIs;

class MyDialogProxyEdit : public MyBaseDialogEditProxy {
public:
    MyDialogProxyEdit(MyDialogWhoIs* parent, bool isEdit);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void MakeOkDefault();

    MyDialogWhoIs* m_whoisDialog;
    bool m_isEdit;
};
