#include "dialogs/MyDialogImapAccount.h"

#include <wx/button.h>
#include <wx/msgdlg.h>


MyDialogImapAccount::MyDialogImapAccount(wxWindow* parent, const ImapAccountSettings& settings,
                                         std::vector<SenderProfile> profiles)
    : MyBaseDialogImapAccount(parent), m_profiles(std::move(profiles)), m_settings(settings) {
    m_profile->Append(_("(this account alone)"));
    for (const SenderProfile& profile : m_profiles)
        m_profile->Append(profile.label);
    const int stored = m_profile->FindString(settings.profile, true);
    m_profile->SetSelection(settings.profile.empty() || stored == wxNOT_FOUND ? 0 : stored);
    m_server->ChangeValue(settings.server);
    m_security->SetSelection(settings.security == ImapSecurity::StartTls ? 1 : 0);
    m_port->ChangeValue(wxString::Format("%u", static_cast<unsigned>(settings.port)));
    m_user->ChangeValue(settings.user);
    m_keepPassword->SetValue(settings.keepPassword);
    m_profile->Bind(wxEVT_CHOICE, &MyDialogImapAccount::OnProfileChosen, this);
    m_security->Bind(wxEVT_CHOICE, &MyDialogImapAccount::OnSecurityChosen, this);
    if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
        ok->SetDefault();
}

ImapSecurity MyDialogImapAccount::ChosenSecurity() const {
    return m_security->GetSelection() == 1 ? ImapSecurity::StartTls : ImapSecurity::Imaps;
}

// The profile's server and login fill the fields; the user may still change
// them, as an IMAP server is often not the SMTP server's host.
void MyDialogImapAccount::OnProfileChosen(wxCommandEvent&) {
    const int chosen = m_profile->GetSelection();
    if (chosen < 1 || static_cast<size_t>(chosen) > m_profiles.size())
        return;
    const SenderProfile& profile = m_profiles[static_cast<size_t>(chosen) - 1];
    m_server->ChangeValue(profile.smtp);
    m_user->ChangeValue(profile.user);
}

// A port left at the other security's usual one follows the security.
void MyDialogImapAccount::OnSecurityChosen(wxCommandEvent&) {
    const ImapSecurity security = ChosenSecurity();
    const ImapSecurity other = security == ImapSecurity::Imaps ? ImapSecurity::StartTls : ImapSecurity::Imaps;
    const wxString port = m_port->GetValue().Strip(wxString::both);
    if (port.empty() || port == wxString::Format("%u", static_cast<unsigned>(DefaultPortFor(other))))
        m_port->ChangeValue(wxString::Format("%u", static_cast<unsigned>(DefaultPortFor(security))));
}

bool MyDialogImapAccount::TransferDataFromWindow() {
    ImapAccountSettings typed;
    const int chosen = m_profile->GetSelection();
    if (chosen >= 1 && static_cast<size_t>(chosen) <= m_profiles.size())
        typed.profile = m_profiles[static_cast<size_t>(chosen) - 1].label;
    typed.server = m_server->GetValue();
    typed.security = ChosenSecurity();
    typed.user = m_user->GetValue();
    typed.keepPassword = m_keepPassword->GetValue();
    const ImapSettingsTyped read = ReadTypedImapSettings(typed, m_port->GetValue().Strip(wxString::both));
    if (!read.settings) {
        wxMessageBox(read.problem, _("Notice"), wxOK | wxICON_WARNING, this);
        return false;
    }
    m_settings = *read.settings;
    return true;
}
