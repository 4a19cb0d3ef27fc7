#include "gui/MyBaseDialogImapAccount.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

template <class Control>
Control* AddRow(wxFlexGridSizer* grid, const wxString& label, Control* control, const wxString& tooltip) {
    control->SetToolTip(tooltip);
    grid->Add(new wxStaticText(control->GetParent(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    grid->Add(control, 1, wxEXPAND | wxALL, 4);
    return control;
}

}  // namespace

MyBaseDialogImapAccount::MyBaseDialogImapAccount(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Open IMAP Folder"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    m_profile = AddRow(grid, _("Account of:"), new wxChoice(this, wxID_ANY),
                       _("The sender profile whose server name and login the account takes"));
    m_server = AddRow(grid, _("Server:"), new wxTextCtrl(this, wxID_ANY), _("The IMAP server's host name or address"));
    const wxString securityNames[] = {_("IMAPS (TLS)"), _("STARTTLS")};
    m_security = AddRow(grid, _("Security:"),
                        new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, securityNames),
                        _("How the connection is encrypted; Vantrel never logs in without TLS"));
    m_port = AddRow(grid, _("Port:"), new wxTextCtrl(this, wxID_ANY), _("993 for IMAPS, 143 for STARTTLS"));
    m_user = AddRow(grid, _("User name:"), new wxTextCtrl(this, wxID_ANY), _("The login of the mail account"));

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(grid, 0, wxEXPAND | wxALL, 4);
    m_keepPassword = new wxCheckBox(this, wxID_ANY, _("Keep a password typed for it in the desktop keyring"));
    layout->Add(m_keepPassword, 0, wxALL, 8);
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(layout);
    SetSize(wxSize(std::max(GetSize().x, 420), GetSize().y));
}
