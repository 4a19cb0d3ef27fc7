// Layout of the sender configuration dialog: one labelled text field per
// profile value, then OK and Cancel. MyDialogSenderOptions fills, checks
// and stores the fields.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

enum {
    ID_SENDER_NAME = 1022,
    ID_SENDER_SMTP = 1023,
    ID_SENDER_PORT = 1024,
    ID_SENDER_HELO = 1025,
    ID_SENDER_FROM_ADDRESS = 1026,
    ID_SENDER_FROM_NAME = 1027,
    ID_SENDER_BCC = 1028,
    ID_SENDER_ORGANIZATION = 1029,
    ID_SENDER_REPORT_NUMBER = 1030,
    ID_SENDER_SECURITY = 1040,
    ID_SENDER_USER = 1041,
    ID_SENDER_PASSWORD = 1042,
    ID_SENDER_KEYRING = 1043,
    ID_SENDER_TEST = 1044,
    ID_SENDER_FORMAT = 1045,
    ID_SENDER_NOTE = 1046,  // what "Test" is doing or found
};

class MyBaseSenderDialog : public wxDialog {
public:
    explicit MyBaseSenderDialog(wxWindow* parent);

protected:
    virtual void OnSecurityChosen(wxCommandEvent&) {}
    virtual void OnTestAccount(wxCommandEvent&) {}

    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_smtp = nullptr;
    wxTextCtrl* m_port = nullptr;
    wxTextCtrl* m_helo = nullptr;
    wxTextCtrl* m_fromAddress = nullptr;
    wxTextCtrl* m_fromName = nullptr;
    wxTextCtrl* m_bcc = nullptr;
    wxTextCtrl* m_organization = nullptr;
    wxTextCtrl* m_reportNumber = nullptr;
    // How reports are written: the entries are Plain and ARF.
    wxChoice* m_format = nullptr;
    // Submission: the security choice's entries are None, STARTTLS, TLS.
    wxChoice* m_security = nullptr;
    wxTextCtrl* m_user = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxCheckBox* m_passwordInKeyring = nullptr;
    wxButton* m_test = nullptr;
    wxStaticText* m_note = nullptr;  // what the dialog is doing, below the rows
};
