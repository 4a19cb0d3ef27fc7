#include "gui/MyBaseDialogImapAccount.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindow* control) {
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    grid->Add(control, 1, wxEXPAND | wxALL, 4);
}

}  // namespace

MyBaseDialogImapAccount::MyBaseDialogImapAccount(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Open IMAP Folder"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    m_profile = new wxChoice(this, wxID_ANY);
    m_profile->SetToolTip(_("The sender profile whose server name and login the account takes"));
    AddRow(this, grid, _("Account of:"), m_profile);
    m_server = new wxTextCtrl(this, wxID_ANY);
    m_server->SetToolTip(_("The IMAP server's host name or address"));
    AddRow(this, grid, _("Server:"), m_server);
    const wxString securityNames[] = {_("IMAPS (TLS)"), _("STARTTLS")};
    m_security = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, securityNames);
    m_security->SetToolTip(_("How the connection is encrypted; Vantrel never logs in without TLS"));
    AddRow(this, grid, _("Security:"), m_security);
    m_port = new wxTextCtrl(this, wxID_ANY);
    m_port->SetToolTip(_("993 for IMAPS, 143 for STARTTLS"));
    AddRow(this, grid, _("Port:"), m_port);
    m_user = new wxTextCtrl(this, wxID_ANY);
    m_user->SetToolTip(_("The login of the mail account"));
    AddRow(this, grid, _("User name:"), m_user);

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(grid, 0, wxEXPAND | wxALL, 4);
    m_keepPassword = new wxCheckBox(this, wxID_ANY, _("Keep a password typed for it in the desktop keyring"));
    layout->Add(m_keepPassword, 0, wxALL, 8);
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(layout);
    SetSize(wxSize(std::max(GetSize().x, 420), GetSize().y));
}
