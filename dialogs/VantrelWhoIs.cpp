/*
 * Looks up an address at a WhoIs server, shows the answer as it arrives and offers a contact from
 * it to the main window. LookUp plans the query, StartSession runs it on the task's thread,
 * LookupObserver queues each piece of news to the window's thread, and EndSession reports how it
 * ended. Since m_sessionClosed changes only on the window's thread, it needs no lock. The listener
 * is told the status text and the next step to point at, and is still called from the destructor,
 * so it must outlive the dialog.
 */
#include "dialogs/VantrelWhoIs.h"

#include "core/app/QuotedText.h"
#include "core/iana/RegistryFile.h"
#include "core/log/TimeStamps.h"
#include "core/prefs/Preferences.h"
#include "core/whois/ProxyList.h"
#include "core/whois/SelectionTrim.h"
#include "core/whois/SocketErrorName.h"
#include "core/whois/WhoisSettings.h"
#include "dialogs/VantrelProxyEdit.h"
#include "gui/ShippedFiles.h"
#include "gui/StoredPlace.h"
#include "gui/StyledPane.h"

#include <wx/confbase.h>
#include <wx/msgdlg.h>

namespace {

// The moment in the session's lines: "15/12/26 07:08:45".
wxString Now() {
    // Trim works in place, hence the local; it drops blanks at the end so that the full stop in
    // the session's lines follows the time directly.
    wxString stamp = SessionTimeStamp(wxDateTime::Now());
    return stamp.Trim();
}

}  // namespace

// Runs on the session's thread; everything it reports is queued to the
// dialog and shown there in order.
class MyDialogWhoIs::LookupObserver : public WhoisSessionObserver {
public:
    LookupObserver(MyDialogWhoIs* dialog, const BackgroundTask::Post& post, const WhoisServer& server)
        : m_dialog(dialog), m_post(post), m_server(server) {}

    void Resolved(const wxString& dottedAddress) override {
        // Captures copies, not the observer: the queued call may run after the session has ended
        // and the observer is gone.
        m_post([dialog = m_dialog, server = m_server, dottedAddress] {
            dialog->ShowContacting(server, dottedAddress);
        });
    }
    void Connected() override {
        m_post([dialog = m_dialog] { dialog->ShowConnected(); });
    }
    void Received(const wxString& text) override {
        m_post([dialog = m_dialog, text] { dialog->m_resultsPane.Append(text); });
    }

private:
    MyDialogWhoIs* m_dialog;
    const BackgroundTask::Post& m_post;
    WhoisServer m_server;
};

MyDialogWhoIs::MyDialogWhoIs(wxWindow* parent, WhoisWindowListener& listener, const WhoisWindowSetup& setup)
    : MyBaseDialogWhoIs(parent),
      m_listener(listener),
      m_config(setup.config),
      m_configDir(setup.configDir),
      m_abuseStrings(setup.abuseStrings),
      m_selection(setup.selection),
      m_resultsPane(m_results) {
    const WhoisGeometry geometry = ReadWhoisGeometry(m_config);
    // The stored place may lie on a display that is no longer there or be too small, so it is
    // fitted before use.
    const FrameRect fitted = FitToDisplay({geometry.x, geometry.y, geometry.width, geometry.height}, GetMinSize());
    // With this flag a coordinate of -1 is taken as a real position; without it the toolkit would
    // read -1 as "leave unchanged".
    SetSize(fitted.x, fitted.y, fitted.width, fitted.height, wxSIZE_ALLOW_MINUS_ONE);

    const wxString& dataFile = g_iniPrefs.String(IE_IANA_DATAFILE);
    // Must come before the load below, which reads the file of this name in the same folder.
    EnsureRegistryFile(m_configDir, dataFile, FindShippedFile(kShippedRegistryName));
    const wxString registryPath = RegistryFilePath(m_configDir, dataFile);
    if (!registryPath.empty())
        m_registry.Load(registryPath);

    ApplyResultsFont();
    LetTabLeave(m_results);
}

MyDialogWhoIs::~MyDialogWhoIs() {
    // Covers a dialog deleted without Destroy, for instance along with its parent: the "Waiting
    // for" text would otherwise stay in the status line.
    if (m_lookupTask.IsRunning())
        m_listener.WhoisStatus(wxString());
}

void MyDialogWhoIs::ApplyResultsFont() { m_resultsPane.SetFont(ReadFontSettings(g_iniPrefs, ProgramFont::WhoIs)); }

// The toolkit may delete a top-level window only later, when idle, so the session is cancelled and
// the status cleared now instead of in the destructor.
bool MyDialogWhoIs::Destroy() {
    if (m_lookupTask.IsRunning()) {
        m_lookupTask.Cancel();
        m_listener.WhoisStatus(wxString());
    }
    return MyBaseDialogWhoIs::Destroy();
}

bool MyDialogWhoIs::TransferDataToWindow() {
    // Has to precede the lookup, which takes its server from the list's selection.
    FillProxyList();
    if (!m_selection.empty()) {
        // A whole message may be selected: its first line is all that is quoted.
        m_ipField->ChangeValue(TrimToIpAddress(QuotedLine(m_selection)));
        LookUp();
    }
    // Filled after the lookup without harm, as a session takes its timeouts from the preferences
    // and not from these controls.
    m_spinConnect->SetValue(g_iniPrefs.Long(IE_TIMEOUT_CONNECT));
    m_spinReply->SetValue(g_iniPrefs.Long(IE_TIMEOUT_REPLY));
    return true;
}

bool MyDialogWhoIs::TransferDataFromWindow() {
    // May store -1 when nothing is selected; FillProxyList ignores such a value.
    g_iniPrefs.Long(IE_LAST_PROXY) = m_proxyList->GetSelection();
    g_iniPrefs.Long(IE_TIMEOUT_CONNECT) = m_spinConnect->GetValue();
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = m_spinReply->GetValue();
    const wxRect rect = GetRect();
    StoreWhoisGeometry(m_config, {rect.x, rect.y, rect.width, rect.height});
    return true;
}

void MyDialogWhoIs::FillProxyList() {
    m_proxyList->Clear();
    m_proxyList->Append(kDefaultIanaEntry);
    m_proxyList->Append(ProxyHosts(m_config));
    // The stored value is a position with the default entry at 0, so 2 means the second stored
    // server. A position past the end, as after deletions, leaves nothing selected.
    const int last = g_iniPrefs.Long(IE_LAST_PROXY);
    if (last >= 0 && last < static_cast<int>(m_proxyList->GetCount()))
        m_proxyList->SetSelection(last);
}

void MyDialogWhoIs::OnLookItUp(wxCommandEvent&) { LookUp(); }

void MyDialogWhoIs::LookUp() {
    // Quoted as the refusals quote it: a pasted text may be of any length.
    m_queryAddress = QuotedLine(m_ipField->GetValue());
    // Kept in a member because StartSession names this entry in its waiting line.
    m_selectedEntry = m_proxyList->GetStringSelection();
    const WhoisLookupPlan plan =
        PlanWhoisLookup(m_queryAddress, m_selectedEntry, m_registry, g_iniPrefs.String(IE_IANA_DATAFILE));
    // Only Query contacts a server; the other two actions end here with a message.
    switch (plan.action) {
    case WhoisLookupPlan::Action::Query: StartSession(plan.server, plan.query); break;
    case WhoisLookupPlan::Action::Refuse: Refuse(plan); break;
    case WhoisLookupPlan::Action::AskForServer:
        wxMessageBox(_("You must select a WhoIs server to query!"), wxString(), wxOK | wxICON_WARNING, this);
        m_listener.WhoisNextStep(NextStep::LookItUp);
        break;
    }
}

void MyDialogWhoIs::Refuse(const WhoisLookupPlan& plan) {
    AppendAndTell(plan.text, _("Error"));
    if (plan.pointAtLookItUp)
        m_listener.WhoisNextStep(NextStep::LookItUp);
}

void MyDialogWhoIs::AppendAndTell(const wxString& text, const wxString& caption) {
    // Appended before the box opens, so the pane already shows the text while the box waits and
    // keeps it afterwards.
    m_resultsPane.Append(text);
    wxMessageBox(text, caption, wxOK | wxICON_WARNING, this);
}

void MyDialogWhoIs::StartSession(const WhoisServer& server, const wxString& query) {
    // One session at a time: an older one ends here, as if stopped.
    if (m_lookupTask.IsRunning())
        StopSession();
    const wxString waiting = _("Waiting for Whois server ") + m_selectedEntry + _(" ...");
    m_listener.WhoisStatus(waiting);
    m_resultsPane.Append(waiting);
    // Stays true until ShowConnected clears it, so OnStopLookup treats a session still connecting
    // as closed.
    m_sessionClosed = true;

    // Settings are copied into the request before the thread starts: changing a preference
    // meanwhile does not affect a running session, and EndSession quotes the limits that really
    // applied.
    WhoisSessionRequest request;
    request.server = server;
    request.query = query;
    request.timeouts = WhoisTimeoutsOf(g_iniPrefs);
    request.answerLimit = ReadWhoisAnswerLimit(m_config);
    m_lookupTask.Start([this, request](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        LookupObserver observer(this, post, request.server);
        const WhoisOutcome outcome = RunWhoisSession(request, observer, cancel);
        // Runs on the window's thread once the session is over, which is why EndSession may touch
        // controls and open message boxes.
        return BackgroundTask::GuiCall([this, outcome, request] { EndSession(outcome, request); });
    });
}

void MyDialogWhoIs::ShowContacting(const WhoisServer& server, const wxString& dottedAddress) {
    // %.24s prints at most 24 characters; a stamp such as "15/12/26 07:08:45" has 17 and passes
    // whole.
    m_resultsPane.Append(wxString::Format(_("WhoIs Session started: %.24s. +++++++++++++++\n"), Now()));
    m_resultsPane.Append(wxString::Format(_("Contacting Whois proxy: %s at %s\n"), server.host, dottedAddress));
}

void MyDialogWhoIs::ShowConnected() {
    // From here on the Stop button acts instead of saying that the socket is closed.
    m_sessionClosed = false;
    m_resultsPane.Append(wxString::Format(_("Connected: %.24s. +++++++++++++++\n"), Now()));
}

void MyDialogWhoIs::EndSession(const WhoisOutcome& outcome, const WhoisSessionRequest& request) {
    // Whatever the end, the lookup no longer waits for its server.
    m_listener.WhoisStatus(wxString());
    switch (outcome.end) {
    // Whoever cancelled has already dealt with the window: StopSession wrote its own lines and
    // Destroy is taking the dialog down.
    case WhoisEnd::Cancelled: return;
    // Nothing was ever contacted, so this returns without the closing lines and without
    // highlighting.
    case WhoisEnd::LookupFailed:
        m_sessionClosed = true;
        AppendAndTell(_("Can't find WhoIs Server: '") + request.server.host + "'", _("Error"));
        return;
    case WhoisEnd::ConnectFailed: {
        const wxString name = SocketErrorName(outcome.error);
        if (!name.empty())
            wxMessageBox(name, _("Error"), wxOK | wxICON_WARNING, this);
        // The box above gives just the error's name; for a timeout the pane also tells how long
        // was waited. Both then go on to CloseSession.
        if (outcome.error.code == ETIMEDOUT)
            m_resultsPane.Append(wxString::Format(_("\nNo connection within %lld seconds.\n"),
                                                  static_cast<long long>(request.timeouts.connect.count())));
        break;
    }
    case WhoisEnd::ReplyTimedOut:
        m_resultsPane.Append(wxString::Format(_("\nThe server sent nothing for %lld seconds: the session ends here.\n"),
                                              static_cast<long long>(request.timeouts.reply.count())));
        break;
    // The part that was kept is still highlighted by CloseSession and can supply a contact.
    case WhoisEnd::AnswerTooLarge:
        m_resultsPane.Append(wxString::Format(_("\nThe answer reached %zu bytes, the most kept: the rest was dropped.\n"),
                                              request.answerLimit));
        break;
    case WhoisEnd::ServerClosed: break;
    }
    // Reached by each end except a cancelled session and a server name that was not found.
    CloseSession();
}

void MyDialogWhoIs::CloseSession() {
    m_sessionClosed = true;
    m_resultsPane.Append(_("\nClosing connection\n"));
    m_resultsPane.Append(wxString::Format(_("WhoIs Session Closed: %.24s. +++++++++++++++\n"), Now()));
    // Done once, after the last line is appended, so it works on the complete answer. The contact
    // it chooses is what OnPutItToMain offers, which is why the listener is pointed there next.
    m_resultsPane.Highlight(m_abuseStrings, g_iniPrefs.Bool(IE_AUTO_WHOIS_ABUSE));
    m_listener.WhoisNextStep(NextStep::PutToMain);
    if (g_iniPrefs.Bool(IE_IANA_DEFAULT)) {
        // Found by its text, ignoring case, and selected so that the next lookup starts from the
        // default entry again.
        const int entry = m_proxyList->FindString(kDefaultIanaEntry, false);
        if (entry != wxNOT_FOUND)
            m_proxyList->SetSelection(entry);
    }
}

// Writes its own ending in place of CloseSession: a stopped answer is not highlighted and the
// selected server stays. The EndSession that follows finds the session cancelled and adds nothing.
void MyDialogWhoIs::StopSession() {
    m_lookupTask.Cancel();
    m_sessionClosed = true;
    m_listener.WhoisStatus(wxString());
    m_resultsPane.AppendStopped(_("Interrupted by user!\nConnection closed\n"));
}

void MyDialogWhoIs::OnStopLookup(wxCommandEvent&) {
    if (m_sessionClosed) {
        wxMessageBox(_("Socket is closed already!"), wxString(), wxOK | wxICON_WARNING, this);
        return;
    }
    StopSession();
}

void MyDialogWhoIs::OnPutItToMain(wxCommandEvent&) {
    // The contact the highlighting chose, unless the user selected another text.
    const wxString contact =
        m_resultsPane.SelectedContact().value_or(TrimToLettersAndDigits(m_results->GetSelectedText()));
    // Empty when the highlighting chose no contact and the selected text has no letters or digits
    // left after trimming, or nothing is selected.
    if (contact.empty()) {
        wxMessageBox(_(" You need to highlight some text to copy"), _("Notice"), wxOK | wxICON_ERROR, this);
        return;
    }
    m_listener.WhoisContactChosen(contact);
}

void MyDialogWhoIs::OnProxySelected(wxCommandEvent&) { m_listener.WhoisNextStep(NextStep::LookItUp); }

void MyDialogWhoIs::OnApplyTimeouts(wxCommandEvent&) {
    // Takes effect with the next session; one already running keeps the timeouts it started with.
    g_iniPrefs.Long(IE_TIMEOUT_CONNECT) = m_spinConnect->GetValue();
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = m_spinReply->GetValue();
}

// --- the server list's New, Edit and Delete ---------------------------------

std::optional<wxString> MyDialogWhoIs::EditProxy(const wxString& name, const wxString& host) {
    // Stores the server in the configuration but leaves the list alone, so each caller brings the
    // list up to date in its own way. Nothing is stored or returned when the editor is cancelled.
    MyDialogProxyEdit editor(this, name, host);
    if (editor.ShowModal() != wxID_OK)
        return std::nullopt;
    StoreProxy(m_config, editor.GetName(), editor.GetHost());
    m_listener.WhoisNextStep(NextStep::LookItUp);
    return editor.GetHost();
}

void MyDialogWhoIs::OnNewProxy(wxCommandEvent&) {
    // Not rebuilt: the new server stays last until the list is filled again.
    if (const std::optional<wxString> host = EditProxy(wxString(), wxString()))
        m_proxyList->SetSelection(m_proxyList->Append(*host));
}

void MyDialogWhoIs::OnEditProxy(wxCommandEvent&) {
    // Without a server chosen the editor makes a new one.
    wxString name, host;
    if (m_proxyList->GetSelection() != wxNOT_FOUND) {
        host = m_proxyList->GetStringSelection();
        // A host without a stored name opens the editor with the name empty.
        name = ProxyNameOf(m_config, host).value_or(wxString());
    }
    const std::optional<wxString> stored = EditProxy(name, host);
    if (!stored)
        return;
    FillProxyList();
    // FillProxyList has just selected the position remembered in the preferences; this moves the
    // selection to the server that was edited.
    const int entry = m_proxyList->FindString(*stored, false);
    if (entry != wxNOT_FOUND)
        m_proxyList->SetSelection(entry);
}

void MyDialogWhoIs::OnDeleteProxy(wxCommandEvent&) {
    const int selection = m_proxyList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // With no stored server the list holds only the default entry, which is not one to delete.
    if (ProxyHosts(m_config).empty())
        return;
    // The entry leaves the list only when the configuration gave it up, so the two stay in step.
    if (DeleteProxyByHost(m_config, m_proxyList->GetString(selection)))
        m_proxyList->Delete(selection);
    if (!m_proxyList->IsEmpty())
        m_proxyList->SetSelection(selection > 0 ? selection - 1 : 0);
}
