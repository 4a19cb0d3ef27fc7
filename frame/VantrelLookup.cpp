// The main window's side of the WhoIs lookup: the menu's modal window, the
// modeless one of "&WhoIs\nIP" for the selected address, and its Stop.
#include "frame/MyFrame.h"

#include "core/prefs/Preferences.h"
#include "core/whois/SelectionTrim.h"

#include <wx/msgdlg.h>

void MyFrame::OnWhoIsLookup(wxCommandEvent&) {
    MyDialogWhoIs dialog(this);
    dialog.ShowModal();
}

void MyFrame::OnWhoIsIp(wxCommandEvent&) {
    const wxString selection = MessageSelection();
    if (selection.empty()) {
        wxMessageBox(_("You must select a valid IP address to look up"), wxString(), wxOK | wxICON_WARNING, this);
        return;
    }
    m_reportAddress = TrimToDigits(selection);

    // A new window takes the old one's place (as Move takes it) and server choice.
    std::optional<wxPoint> place;
    if (m_whoisDialog) {
        place = m_whoisDialog->GetPosition();
        g_iniPrefs.Long(IE_LAST_PROXY) = m_whoisDialog->GetProxyList()->GetSelection();
        m_whoisDialog->Destroy();
    }
    m_whoisDialog = new MyDialogWhoIs(this);
    if (place)
        m_whoisDialog->Move(*place);
    SetNextStep(NextStep::PutToMain);
    m_whoisDialog->Show();
}

void MyFrame::OnStopWhoIs(wxCommandEvent&) {
    if (!m_whoisDialog || m_whoisDialog->IsSessionClosed())
        wxMessageBox(_("WhoIs socket is not open!"), wxString(), wxOK | wxICON_INFORMATION, this);
    else
        m_whoisDialog->StopSession();
    SetNextStep(NextStep::WhoIsIp);
}

void MyFrame::SetAbuseAddress(const wxString& address) {
    m_abuseField->Clear();
    m_abuseField->SetInsertionPoint(0);
    m_abuseField->SetValue(address);
}
