#include "gui/MyBaseSenderDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

const wxSize kInitialSize(664, 182);

wxTextCtrl* AddRow(wxWindow* parent, wxFlexGridSizer* rows, const wxString& label, wxWindowID id,
                   const wxString& tooltip, int width = wxDefaultCoord, long style = 0) {
    rows->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, wxDefaultCoord), style);
    field->SetToolTip(tooltip);
    rows->Add(field, 0, width == wxDefaultCoord ? wxEXPAND : 0);
    return field;
}

}  // namespace

MyBaseSenderDialog::MyBaseSenderDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Sender Configuration"), wxDefaultPosition, kInitialSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* rows = new wxFlexGridSizer(2, 4, 6);
    rows->AddGrowableCol(1);
    m_name = AddRow(this, rows, _("Name:"), ID_SENDER_NAME, _("Name of this configuration - Mandatory"), 130);
    m_smtp = AddRow(this, rows, _("SMTP Server:"), ID_SENDER_SMTP,
                    _("The mail server to which the report will be sent - Mandatory"), 130);
    rows->Add(new wxStaticText(this, wxID_ANY, _("Port:")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* portLine = new wxBoxSizer(wxHORIZONTAL);
    m_port = new wxTextCtrl(this, ID_SENDER_PORT, wxString(), wxDefaultPosition,
                            wxSize(GetTextExtent("999999").x + 16, wxDefaultCoord));
    m_port->SetToolTip(_("The port to use - defaults to 25 - Mandatory"));
    portLine->Add(m_port, 0, wxALIGN_CENTER_VERTICAL);
    portLine->Add(new wxStaticText(this, wxID_ANY, _("Security:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    const wxString securityNames[] = {_("None"), "STARTTLS", "TLS"};
    m_security = new wxChoice(this, ID_SENDER_SECURITY, wxDefaultPosition, wxDefaultSize, 3, securityNames);
    m_security->SetToolTip(_("How the connection to the server is protected: STARTTLS (usually port 587) "
                             "or TLS (usually port 465) as your mail provider says; None for a plain "
                             "connection on port 25"));
    portLine->Add(m_security, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    rows->Add(portLine, 0);
    m_helo = AddRow(this, rows, _("HELO:"), ID_SENDER_HELO, _("Name of sender's machine\nFilled in automatically"));
    m_helo->SetHelpText(_("The current machine's name"));
    m_helo->Disable();
    m_fromAddress = AddRow(this, rows, _("From Address:"), ID_SENDER_FROM_ADDRESS,
                           _("The 'From:' address to use for the report - Mandatory"));
    m_fromName = AddRow(this, rows, _("From Name:"), ID_SENDER_FROM_NAME,
                        _("The name of the user reporting the SPAM - optional"));
    m_bcc = AddRow(this, rows, _("BCC:"), ID_SENDER_BCC,
                   _("Any BCC: e-mail address which should receive a copy - optional"));
    m_organization = AddRow(this, rows, _("Organization:"), ID_SENDER_ORGANIZATION,
                            _("The name of the organization reporting the SPAM - optional"));
    m_reportNumber = AddRow(this, rows, _("Next Report Number:"), ID_SENDER_REPORT_NUMBER,
                            _("The report number format to use - see 'Help'"));
    rows->Add(new wxStaticText(this, wxID_ANY, _("Report Format:")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    const wxString formatNames[] = {_("Plain"), "ARF"};
    m_format = new wxChoice(this, ID_SENDER_FORMAT, wxDefaultPosition, wxDefaultSize, 2, formatNames);
    m_format->SetToolTip(_("Plain: a readable mail with the spam below the preamble.\n"
                           "ARF: the abuse report format (RFC 5965) that abuse desks process "
                           "automatically, with the spam attached whole"));
    rows->Add(m_format, 0);
    m_user = AddRow(this, rows, _("User Name:"), ID_SENDER_USER,
                    _("The user name of your mail account, if the server wants a login - optional"));
    m_password = AddRow(this, rows, _("Password:"), ID_SENDER_PASSWORD,
                        _("The password of your mail account. It is never written to the configuration "
                          "file; leave it empty to keep the stored one"),
                        wxDefaultCoord, wxTE_PASSWORD);
    rows->AddSpacer(0);
    auto* accountLine = new wxBoxSizer(wxHORIZONTAL);
    m_passwordInKeyring = new wxCheckBox(this, ID_SENDER_KEYRING, _("Password stored in the desktop keyring"));
    m_passwordInKeyring->SetToolTip(_("Keep the password in the desktop keyring; otherwise it is asked for "
                                      "once each time Vantrel runs"));
    accountLine->Add(m_passwordInKeyring, 1, wxALIGN_CENTER_VERTICAL);
    m_test = new wxButton(this, ID_SENDER_TEST, _("Test"));
    m_test->SetToolTip(_("Connect to the server, say hello, log in and quit, and tell what worked"));
    accountLine->Add(m_test, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    rows->Add(accountLine, 0, wxEXPAND);

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows, 1, wxEXPAND | wxALL, 8);
    m_note = new wxStaticText(this, ID_SENDER_NOTE, wxString());
    layout->Add(m_note, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizer(layout);
    m_security->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { OnSecurityChosen(event); });
    m_test->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnTestAccount(event); });
    // The rows need more height than the classic size; keep its width.
    const wxSize best = GetBestSize();
    SetMinSize(best);
    SetSize(wxSize(std::max(best.x, kInitialSize.x), std::max(best.y, kInitialSize.y)));
    // Else the toolkit gives the focus to OK, and the first blank typed
    // would close the dialog.
    m_name->SetFocus();
}
