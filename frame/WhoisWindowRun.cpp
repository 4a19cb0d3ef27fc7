#include "frame/WhoisWindowRun.h"

#include "core/config/ConfigFile.h"
#include "core/iana/RegistryFile.h"
#include "core/net/TlsTrust.h"
#include "core/prefs/Preferences.h"
#include "core/report/ReportDraft.h"
#include "core/whois/ProxyList.h"
#include "core/whois/WhoisLookupPlan.h"
#include "core/whois/WhoisSettings.h"
#include "frame/NextStepHighlight.h"
#include "gui/HighlightColours.h"
#include "gui/PanePositions.h"
#include "gui/ProgramContext.h"
#include "gui/StoredPlace.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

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

WhoisWindowRun::WhoisWindowRun(const Frame& frame, ProgramContext& program, ReportDraft& draft,
                               NextStepHighlight& nextStep)
    : m_frame(frame), m_program(program), m_draft(draft), m_nextStep(nextStep) {}

WhoisOptions WhoisWindowRun::OptionsNow() const {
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

WhoisWindowSetup WhoisWindowRun::Setup(const wxString& selection) const {
    wxConfigBase& config = *m_program.GetConfig();
    WhoisWindowSetup setup;
    setup.options = OptionsNow();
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

void WhoisWindowRun::RunModal(const wxString& selection) {
    MyDialogWhoIs dialog(&m_frame.window, *this, Setup(selection));
    dialog.ShowModal();
}

void WhoisWindowRun::Open(const wxString& address) {
    // A new window takes the old one's place (as Move takes it) and server
    // choice; one never placed by the user opens clear of the main window's buttons.
    std::optional<wxPoint> place;
    if (m_window) {
        place = m_window->GetPosition();
        StoreProxyChoice(*m_program.GetConfig(), m_window->Result().chosenServer);
        m_window->Destroy();
    }
    m_window = new MyDialogWhoIs(&m_frame.window, *this, Setup(address));
    if (!place && !HasStoredWhoisPlace(*m_program.GetConfig()))
        place = FirstPlace(m_window->GetSize());
    if (place)
        m_window->Move(*place);
    m_nextStep.Set(NextStep::PutToMain);
    m_window->Show();
}

// Beside the main window where the display has room, on the side with more
// of it; else below the button row that opens it, so that the message's
// addresses and "&WhoIs\nIP" stay in view.
wxPoint WhoisWindowRun::FirstPlace(const wxSize& whoisSize) const {
    const wxRect frame = m_frame.window.GetScreenRect();
    const int display = wxDisplay::GetFromWindow(&m_frame.window);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const int rightRoom = area.GetRight() - frame.GetRight();
    const int leftRoom = frame.GetLeft() - area.GetLeft();
    const int y = frame.y;
    if (rightRoom >= whoisSize.x && rightRoom >= leftRoom)
        return {frame.GetRight() + 1, y};
    if (leftRoom >= whoisSize.x)
        return {frame.GetLeft() - whoisSize.x, y};
    const FrameRect below{frame.x, m_frame.whoisIpButton.GetScreenRect().GetBottom() + 1, whoisSize.x, whoisSize.y};
    const FrameRect fitted = FitToDisplay(below, whoisSize);
    return {fitted.x, fitted.y};
}

void WhoisWindowRun::Stop() {
    if (!m_window || m_window->IsSessionClosed())
        wxMessageBox(_("WhoIs socket is not open!"), wxString(), wxOK | wxICON_INFORMATION, &m_frame.window);
    else
        m_window->StopSession();
    m_nextStep.Set(NextStep::WhoIsIp);
}

void WhoisWindowRun::ApplyOptions() {
    if (m_window)
        m_window->ApplyOptions(OptionsNow());
}

void WhoisWindowRun::StoreOpenResult() {
    if (m_window)
        WhoisResultTaken(m_window->Result());
}

void WhoisWindowRun::Close() {
    if (m_window)
        m_window->Destroy();
}

void WhoisWindowRun::WhoisNextStep(NextStep step) { m_nextStep.Set(step); }

void WhoisWindowRun::WhoisStatus(const wxString& text) { m_frame.window.SetStatusText(text, 1); }

void WhoisWindowRun::WhoisLookedUp(const wxString& address) { m_draft.reportAddress = address; }

void WhoisWindowRun::WhoisContactChosen(const wxString& contact, const wxString& lookedUp) {
    m_frame.abuseField.Clear();
    m_frame.abuseField.SetInsertionPoint(0);
    m_frame.abuseField.SetValue(contact);
    if (!lookedUp.empty())
        m_draft.reportAddress = lookedUp;
    m_nextStep.Set(NextStep::PutAbuse);
}

void WhoisWindowRun::WhoisServerEdited(const WhoisServerEdit& edit) {
    wxConfigBase& config = *m_program.GetConfig();
    if (edit.kind == WhoisServerEdit::Kind::Store)
        StoreProxy(config, edit.name, edit.host);
    else
        DeleteProxyByHost(config, edit.host);
}

void WhoisWindowRun::WhoisResultTaken(const WhoisWindowResult& result) {
    StoreProxyChoice(*m_program.GetConfig(), result.chosenServer);
    g_iniPrefs.Long(IE_TIMEOUT_CONNECT) = result.connectTimeout;
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = result.replyTimeout;
    StoreWhoisGeometry(*m_program.GetConfig(), result.geometry);
}
