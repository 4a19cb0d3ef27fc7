// The main window's side of the WhoIs lookup: the menu's modal window, the
// modeless one of "&WhoIs\nIP" for the selected address (or, with nothing
// selected, the message's source), its Stop, and what the WhoIs window tells.
// The WhoIs window's settings are read here and handed to it; what it
// hands back is stored here.
#include "frame/MyFrame.h"

#include "core/config/ConfigFile.h"
#include "core/iana/RegistryFile.h"
#include "core/net/TlsTrust.h"
#include "core/prefs/Preferences.h"
#include "core/trace/IpLookupPlan.h"
#include "core/whois/ProxyList.h"
#include "core/whois/WhoisLookupPlan.h"
#include "core/whois/WhoisSettings.h"
#include "gui/HighlightColours.h"
#include "gui/PanePositions.h"
#include "gui/StoredPlace.h"

#include <wx/display.h>
#include <wx/msgdlg.h>

namespace {

// Stores the entry chosen in a WhoIs window as `LastProxy/Last`: its place
// among the stored servers as the next window lists them, after "Default -
// IANA" (the window lists a server it added last, where the file may not).
// A host no longer stored leaves the choice stored before.
void StoreProxyChoice(wxConfigBase& config, const wxString& entry) {
    int32_t& stored = g_iniPrefs.Long(IE_LAST_PROXY);
    if (entry.empty() || entry == kDefaultIanaEntry) {
        stored = entry.empty() ? wxNOT_FOUND : 0;
        return;
    }
    const int host = ProxyHosts(config).Index(entry);
    if (host != wxNOT_FOUND)
        stored = host + 1;
}

}  // namespace

WhoisOptions MyFrame::WhoisOptionsNow() const {
    const wxConfigBase& config = *m_program.GetConfig();
    WhoisOptions options;
    options.timeouts = WhoisTimeoutsOf(g_iniPrefs);
    options.timeouts.total = ReadWhoisAnswerSeconds(config);
    options.answerLimit = ReadWhoisAnswerLimit(config);
    options.caFile = ReadCaFile(config);
    options.rdapWanted = ReadRdapWanted(config);
    options.selectContact = g_iniPrefs.Bool(IE_AUTO_WHOIS_ABUSE);
    options.backToIana = g_iniPrefs.Bool(IE_IANA_DEFAULT);
    options.font = ReadFontSettings(g_iniPrefs, ProgramFont::WhoIs);
    options.abuseStrings = m_program.GetAbuseStrings();
    options.colours = HighlightPaletteOf(g_iniPrefs, HighlightPane::Whois);
    return options;
}

WhoisWindowSetup MyFrame::WhoisSetup(const wxString& selection) const {
    wxConfigBase& config = *m_program.GetConfig();
    WhoisWindowSetup setup;
    setup.options = WhoisOptionsNow();
    setup.configDir = m_program.GetConfigDir();
    setup.ianaDataFile = g_iniPrefs.String(IE_IANA_DATAFILE);
    setup.ipv6DataFile = ReadIpv6DataFile(config);
    for (const NamedListEntry& entry : ReadNamedList(config, kProxyList))
        setup.servers.push_back({entry.group, entry.text});
    setup.chosenServer = g_iniPrefs.Long(IE_LAST_PROXY);
    setup.geometry = ReadWhoisGeometry(config);
    setup.selection = selection;
    return setup;
}

void MyFrame::ApplyWhoisOptions() {
    if (m_whoisDialog)
        m_whoisDialog->ApplyOptions(WhoisOptionsNow());
}

wxString MyFrame::SelectedAddress() const { return m_message->GetSelectedText(); }

void MyFrame::OnWhoIsLookup(wxCommandEvent&) {
    MyDialogWhoIs dialog(this, *this, WhoisSetup(SelectedAddress()));
    dialog.ShowModal();
}

void MyFrame::OnWhoIsIp(wxCommandEvent&) {
    const PaneText text(m_message);
    const IpLookupPlan plan = PlanIpLookup(text.View(), text.CharOf(m_message->GetSelectionStart()),
                                           text.CharOf(m_message->GetSelectionEnd()), m_draft.finding);
    if (plan.address.empty()) {
        wxMessageBox(plan.refusal, wxString(), wxOK | wxICON_WARNING, this);
        return;
    }
    // A new window takes the old one's place (as Move takes it) and server
    // choice; one never placed by the user opens clear of this window's buttons.
    std::optional<wxPoint> place;
    if (m_whoisDialog) {
        place = m_whoisDialog->GetPosition();
        StoreProxyChoice(*m_program.GetConfig(), m_whoisDialog->Result().chosenServer);
        m_whoisDialog->Destroy();
    }
    m_whoisDialog = new MyDialogWhoIs(this, *this, WhoisSetup(plan.address));
    if (!place && !HasStoredWhoisPlace(*m_program.GetConfig()))
        place = FirstWhoisPlace(m_whoisDialog->GetSize());
    if (place)
        m_whoisDialog->Move(*place);
    SetNextStep(NextStep::PutToMain);
    m_whoisDialog->Show();
}

// Beside this window where the display has room, on the side with more of
// it; else below the button row that opens it, so that the message's
// addresses and "&WhoIs\nIP" stay in view.
wxPoint MyFrame::FirstWhoisPlace(const wxSize& whoisSize) const {
    const wxRect frame = GetScreenRect();
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const int rightRoom = area.GetRight() - frame.GetRight();
    const int leftRoom = frame.GetLeft() - area.GetLeft();
    const int y = frame.y;
    if (rightRoom >= whoisSize.x && rightRoom >= leftRoom)
        return {frame.GetRight() + 1, y};
    if (leftRoom >= whoisSize.x)
        return {frame.GetLeft() - whoisSize.x, y};
    const FrameRect below{frame.x, m_btnWhoIsIp->GetScreenRect().GetBottom() + 1, whoisSize.x, whoisSize.y};
    const FrameRect fitted = FitToDisplay(below, whoisSize);
    return {fitted.x, fitted.y};
}

void MyFrame::OnStopWhoIs(wxCommandEvent&) {
    if (!m_whoisDialog || m_whoisDialog->IsSessionClosed())
        wxMessageBox(_("WhoIs socket is not open!"), wxString(), wxOK | wxICON_INFORMATION, this);
    else
        m_whoisDialog->StopSession();
    SetNextStep(NextStep::WhoIsIp);
}

void MyFrame::WhoisNextStep(NextStep step) { SetNextStep(step); }

void MyFrame::WhoisStatus(const wxString& text) { SetStatusText(text, 1); }

void MyFrame::WhoisLookedUp(const wxString& address) { m_draft.reportAddress = address; }

void MyFrame::WhoisContactChosen(const wxString& contact, const wxString& lookedUp) {
    SetAbuseAddress(contact);
    if (!lookedUp.empty())
        m_draft.reportAddress = lookedUp;
    SetNextStep(NextStep::PutAbuse);
}

void MyFrame::WhoisServerEdited(const WhoisServerEdit& edit) {
    wxConfigBase& config = *m_program.GetConfig();
    if (edit.kind == WhoisServerEdit::Kind::Store)
        StoreProxy(config, edit.name, edit.host);
    else
        DeleteProxyByHost(config, edit.host);
}

void MyFrame::WhoisResultTaken(const WhoisWindowResult& result) {
    StoreProxyChoice(*m_program.GetConfig(), result.chosenServer);
    g_iniPrefs.Long(IE_TIMEOUT_CONNECT) = result.connectTimeout;
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = result.replyTimeout;
    StoreWhoisGeometry(*m_program.GetConfig(), result.geometry);
}

void MyFrame::SetAbuseAddress(const wxString& address) {
    m_abuseField->Clear();
    m_abuseField->SetInsertionPoint(0);
    m_abuseField->SetValue(address);
}
