// Layout of the IMAP account dialog: the sender profile the account is
// taken from, the server, the security and its port, the login and
// whether a typed password goes to the keyring, then OK and Cancel.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class MyBaseDialogImapAccount : public wxDialog {
public:
    explicit MyBaseDialogImapAccount(wxWindow* parent);

    wxChoice* GetProfileChoice() const { return m_profile; }
    wxTextCtrl* GetServerField() const { return m_server; }
    wxChoice* GetSecurityChoice() const { return m_security; }
    wxTextCtrl* GetPortField() const { return m_port; }
    wxTextCtrl* GetUserField() const { return m_user; }
    wxCheckBox* GetKeepPasswordBox() const { return m_keepPassword; }

protected:
    wxChoice* m_profile = nullptr;
    wxTextCtrl* m_server = nullptr;
    wxChoice* m_security = nullptr;  // IMAPS first, then STARTTLS
    wxTextCtrl* m_port = nullptr;
    wxTextCtrl* m_user = nullptr;
    wxCheckBox* m_keepPassword = nullptr;
};
