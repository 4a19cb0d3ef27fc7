#include "send/ReportSender.h"

#include "core/history/DraftRecords.h"
#include "core/log/IpLogLine.h"
#include "core/log/TimeStamps.h"
#include "core/net/ParsePort.h"
#include "core/report/LineBreakCheck.h"
#include "core/report/MailEncoding.h"
#include "core/report/Recipients.h"
#include "core/report/ReportComposer.h"
#include "core/report/ReportNumber.h"
#include "core/report/SubmissionRequest.h"
#include "core/secret/DesktopKeyring.h"
#include "core/secret/SessionPasswords.h"
#include "core/smtp/SmtpSession.h"
#include "gui/MyProgressWindow.h"
#include "gui/ProgramContext.h"
#include "gui/ProgressScope.h"

#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace {

// After Cancel, how long the session may take to come back with its end.
// Every wait of the session ends within a wait slice of the request, and
// the goodbye after a delivered report within two seconds; a session held
// longer sits in a call no request reaches, and is left behind.
constexpr int kStopWaitMilliseconds = 3000;

ProgressTexts SendingTexts(const wxString& reportNumber, size_t reports) {
    if (reports > 1)
        return {_("Sending reports ..."), wxString::Format(_("Sending %zu reports, one to each desk ..."), reports),
                _("Stop sending; the reports the server has accepted stay recorded, no other is sent")};
    return {_("Sending report ..."),
            reportNumber.empty() ? _("Sending report ...") : wxString::Format(_("Sending report %s ..."), reportNumber),
            _("Stop sending this report; nothing is recorded")};
}

wxString NumberOf(const ReportDraft& draft) {
    return draft.choices.reportNumbersWanted ? draft.profile.reportNumber : wxString();
}

unsigned PortOf(const SenderProfile& profile) {
    return ParsePort(profile.port, kDefaultSmtpPort).value_or(kDefaultSmtpPort);
}

// A failure before the mail is offered is the account's or the server's,
// not the desk's: the reports after it would fail alike.
bool AccountCannotSend(const SmtpOutcome& outcome) { return outcome.step < SmtpStep::MailFrom; }

}  // namespace

// The session's side, on the job's thread: the exchange goes to the logs
// and the step to the status bar through calls queued to the window; the
// mail text is composed here once the server has accepted DATA.
class ReportSender::Observer : public SmtpSessionObserver {
public:
    Observer(ReportSender* sender, const BackgroundTask::Post& post, ReportFields fields)
        : m_sender(sender), m_post(post), m_fields(std::move(fields)) {}

    void Log(const wxString& text) override {
        m_post([sender = m_sender, text] { sender->m_listener.LogExchange(text, true); });
    }
    void Progress(const wxString& text) override {
        m_post([sender = m_sender, text] { sender->ShowStep(text); });
    }
    std::vector<SmtpDataLine> MailText(const wxDateTime& connectedAt) override {
        m_fields.date = connectedAt;
        m_fields.messageId = NewMessageId(m_fields.fromAddress, connectedAt);
        return ComposeReport(m_fields);
    }

private:
    ReportSender* m_sender;
    const BackgroundTask::Post& m_post;
    ReportFields m_fields;
};

ReportSender::ReportSender(wxWindow& window, ProgramContext& program, SessionPasswords& passwords,
                           ReportSenderListener& listener)
    : m_window(window), m_program(program), m_passwords(passwords), m_listener(listener),
      m_history(program.GetConfigDir()), m_task(window) {
    m_stopTimer.Bind(wxEVT_TIMER, &ReportSender::OnStopTimer, this);
}

ReportSender::~ReportSender() = default;

bool ReportSender::Send(ReportDraft draft) { return SendAll({std::move(draft)}); }

bool ReportSender::SendAll(std::vector<ReportDraft> drafts, PriorReports prior) {
    if (IsSending() || drafts.empty())
        return false;
    for (const ReportDraft& draft : drafts) {
        if (std::optional<wxString> refusal = RefusalOf(draft)) {
            if (drafts.size() > 1)
                *refusal = wxString::Format(_("The report to %s is not ready:"), DeskName(draft.desk)) + "\n" +
                           *refusal + "\n" + _("No report was sent.");
            wxMessageBox(*refusal, _("Notice"), wxOK | wxICON_WARNING, &m_window);
            return false;
        }
    }
    const ReportDraft& first = drafts.front();
    if (!ConfirmsBlankMessage(first) || (prior == PriorReports::Ask && !ConfirmsReportAgain(drafts)))
        return false;
    const SenderProfile& profile = first.profile;
    // A login in clear is refused before any password is asked for.
    if (!profile.user.empty() && profile.security == SmtpSecurity::None) {
        SmtpOutcome refused;
        refused.failure = SmtpFailure::PlainLogin;
        refused.step = SmtpStep::Login;
        m_sendingNumber = NumberOf(first);
        RecordFailure(refused, profile.smtp, PortOf(profile));
        ShowFailure(refused, profile.smtp, PortOf(profile));
        return false;
    }
    m_batch = Batch{};
    m_batch->profileNumber = profile.reportNumber;
    m_batch->drafts = std::move(drafts);
    if (profile.user.empty())
        StartSending(wxString(), false);
    else if (const std::optional<wxString> typed = m_passwords.Find(PasswordKeyOf(profile)))
        StartSending(*typed, false);
    else if (profile.passwordInKeyring)
        AskKeyringThenSend();
    else
        AskPasswordThenSend(std::nullopt);
    return true;
}

// Everything the user must fix is refused before the server is contacted.
std::optional<wxString> ReportSender::RefusalOf(const ReportDraft& draft) const {
    const SenderProfile& profile = draft.profile;
    if (profile.label.empty())
        return wxString(_("No Sender was specified"));
    if (draft.choices.reportNumbersWanted && profile.reportNumber.empty())
        return wxString(_("You requested inclusion of the report number but it is blank\n")) +
               _("Please either disable the option in\n  'Options -> SPAM Reporter'\n") +
               _("or enter a valid report number in the\n  'Sender Configuration'\n") +
               _("If necessary refer to 'Help' for more details");
    if (draft.to.empty())
        return wxString(_("No recipient was specified"));
    if (draft.subject.empty())
        return wxString(_("Subject line cannot be empty"));
    if (std::optional<wxString> refusal = LineBreakRefusal(FieldsOfDraft(draft, NumberOf(draft))))
        return refusal;
    if (std::optional<wxString> refusal = RecipientRefusal(draft.to, draft.choices.multipleRecipients))
        return refusal;
    if (const std::optional<wxString> problem = SenderAddressProblem(profile))
        return *problem + _("\nPlease correct it in the 'Sender Configuration'.");
    if (!ParsePort(profile.port, kDefaultSmtpPort))
        return wxString::Format(_("The sender's port \"%s\" is not a number from 1 to 65535.\n"
                                  "Please correct it in the 'Sender Configuration'."),
                                profile.port);
    return std::nullopt;
}

bool ReportSender::ConfirmsBlankMessage(const ReportDraft& draft) const {
    return !IsBlankMessage(draft.message) ||
           wxMessageBox(_("There is nothing under the divider: the report holds no message.\n"
                          "Send it all the same?"),
                        _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, &m_window) == wxYES;
}

// The keyring is asked off the window's thread, in the sending window with
// its Cancel: a keyring that hangs or waits to be unlocked holds nothing.
void ReportSender::AskKeyringThenSend() {
    const ReportDraft& first = m_batch->drafts.front();
    OpenSendingWindow(NumberOf(first));
    ShowStep(_("Asking the desktop keyring for the password ..."));
    const PasswordKey key = PasswordKeyOf(first.profile);
    m_task.Start([this, key](const CancelFlag& cancel, const BackgroundTask::Post&) {
        const KeyringAnswer stored = FindPassword(key, KeyringWait{kKeyringBound, &cancel});
        return BackgroundTask::GuiCall([this, stored] {
            const bool stopRequested = m_stopTimer.IsRunning() || m_batch->stopped;
            if (stored.status == KeyringAnswer::Status::Done && !stopRequested) {
                StartSending(stored.password, false);
                return;
            }
            CloseSendingWindow();
            if (stopRequested || stored.status == KeyringAnswer::Status::Cancelled) {
                m_batch->stopped = true;
                EndSend();
                return;
            }
            AskPasswordThenSend(stored);
        });
    });
}

void ReportSender::AskPasswordThenSend(const std::optional<KeyringAnswer>& stored) {
    const SenderProfile& profile = m_batch->drafts.front().profile;
    wxString prompt = wxString::Format(_("Password of %s on %s:"), profile.user, profile.smtp);
    const wxString keptThisRun = _("Vantrel keeps the password until it ends.");
    if (stored && stored->status == KeyringAnswer::Status::Unavailable)
        prompt = wxString::Format(_("No desktop keyring answered (%s)."), stored->error) + "\n" + keptThisRun +
                 "\n\n" + prompt;
    else if (stored && stored->status == KeyringAnswer::Status::TimedOut)
        prompt = wxString::Format(_("The desktop keyring did not answer within %lld seconds."),
                                  static_cast<long long>(kKeyringBound.count())) +
                 "\n" + keptThisRun + "\n\n" + prompt;
    wxPasswordEntryDialog ask(&m_window, prompt, _("Password"));
    if (ask.ShowModal() != wxID_OK) {
        m_batch->stopped = true;
        EndSend();
        return;
    }
    const wxString password = ask.GetValue();
    m_passwords.Keep(PasswordKeyOf(profile), password);
    // A keyring that answered but holds none is given the password once
    // the server has not refused it.
    StartSending(password, stored && stored->status == KeyringAnswer::Status::NotFound);
}

void ReportSender::StartSending(const wxString& password, bool storeInKeyring) {
    m_batch->password = password;
    m_batch->storeInKeyring = storeInKeyring;
    SendNext();
}

void ReportSender::SendNext() {
    Batch& batch = *m_batch;
    const size_t next = batch.outcomes.size();
    if (batch.stopped || next == batch.drafts.size()) {
        EndSend();
        return;
    }
    // Each report takes the number the accepted ones before it left.
    ReportDraft& draft = batch.drafts[next];
    draft.profile.reportNumber = batch.profileNumber;
    StartSession(draft);
    if (batch.drafts.size() > 1)
        ShowStep(wxString::Format(_("Report %zu of %zu: to %s"), next + 1, batch.drafts.size(),
                                  KindName(draft.desk.kind)));
}

void ReportSender::StartSession(const ReportDraft& draft) {
    const SenderProfile& profile = draft.profile;
    const wxString reportNumber = NumberOf(draft);
    OpenSendingWindow(reportNumber);
    m_sendingNumber = reportNumber;
    m_listener.NoteInPane(
        wxString::Format(_("---------\n>> %s Sending: %s \n"), LogClockText(wxDateTime::Now()), reportNumber));
    m_listener.ShowSendStatus(_("Sending report: ") + reportNumber);
    m_listener.SendStarted();
    m_listener.LogExchange(wxString::Format(_("SMTP: %s\r\n"), profile.smtp), true);

    const wxString startTimeStamp = SessionTimeStamp(wxDateTime::Now());
    m_listener.LogExchange(wxString::Format(_("SMTP Session started %s. +++++++++++++++++++++++++++++++\n"),
                                            startTimeStamp.Left(24)),
                           true);
    const ReportFields fields = FieldsOfDraft(draft, reportNumber);
    SmtpSessionRequest request = SubmissionRequest(profile, m_batch->password,
                                                   ReadSubmissionSettings(*m_program.GetConfig()), startTimeStamp);
    request.fromAddress = profile.fromAddress;
    request.recipients = fields.EnvelopeRecipients();
    IpLogLine ipLogLine;
    ipLogLine.Start(startTimeStamp, reportNumber, draft.choices.ipLogCsv);
    for (const wxString& recipient : draft.to)
        ipLogLine.AddRecipient(recipient, LoggedSubject(draft));

    // The keyring is given the password once, after the first session.
    const bool storeInKeyring = m_batch->storeInKeyring;
    m_batch->storeInKeyring = false;
    m_task.Start([this, request, fields, draft, ipLogLine = ipLogLine.Text(), key = PasswordKeyOf(profile),
                  storeInKeyring](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        Observer observer(this, post, fields);
        const SmtpOutcome outcome = RunSmtpSession(request, observer, cancel);
        if (storeInKeyring && outcome.failure != SmtpFailure::LoginRefused) {
            observer.Progress(_("Keeping the password in the desktop keyring ..."));
            StorePassword(key, request.password, KeyringWait{kKeyringBound, &cancel});
        }
        return BackgroundTask::GuiCall([this, outcome, draft, ipLogLine, key] {
            if (outcome.failure == SmtpFailure::LoginRefused)
                m_passwords.Forget(key);
            Finish(outcome, draft, ipLogLine);
        });
    });
}

void ReportSender::OpenSendingWindow(const wxString& reportNumber) {
    m_sendingNumber = reportNumber;
    if (!m_sendingScope)
        m_sendingScope = std::make_unique<ProgressScope>(
            &m_window, SendingTexts(reportNumber, m_batch ? m_batch->drafts.size() : 1), [this] { Cancel(); });
}

void ReportSender::ShowStep(const wxString& text) {
    m_listener.ShowSendStep(text);
    if (m_sendingScope)
        m_sendingScope->Window()->ShowStep(text);
}

void ReportSender::Cancel() {
    if (!IsSending() || m_batch->stopped)
        return;
    m_batch->stopped = true;
    if (!m_task.IsRunning() || m_task.IsStopping())
        return;
    m_task.RequestStop();
    ShowStep(_("Stopping ..."));
    m_stopTimer.StartOnce(kStopWaitMilliseconds);
}

void ReportSender::Abandon() {
    m_stopTimer.Stop();
    m_task.Cancel();
    m_sendingScope.reset();
    m_batch.reset();
}

void ReportSender::OnStopTimer(wxTimerEvent&) {
    if (!m_task.IsRunning())
        return;
    // Held where no request reaches it (an open() that never returns): the
    // session is left to end alone, and nothing it does arrives any more.
    m_task.Cancel();
    RecordCancelled();
    const ReportDraft& draft = m_batch->drafts[m_batch->outcomes.size()];
    EndReport({DeskOfDraft(draft), DeskSendState::NotSent, NumberOf(draft), {}});
}

// What the session made of the report decides, not the Cancel: the
// server may have accepted it before the request to stop came.
void ReportSender::Finish(const SmtpOutcome& outcome, const ReportDraft& draft, const wxString& ipLogLine) {
    const bool stopRequested = m_stopTimer.IsRunning();
    m_stopTimer.Stop();
    // One report alone is recorded once its window has gone, as it always was.
    if (m_batch->drafts.size() == 1)
        CloseSendingWindow();
    DeskOutcome ended{DeskOfDraft(draft), DeskSendState::Sent, NumberOf(draft), {}};
    if (outcome.Delivered()) {
        RecordSuccess(draft, ipLogLine);
        if (const std::optional<wxString> next = NextReportNumber(draft.profile.reportNumber))
            m_batch->profileNumber = *next;
    } else if (stopRequested) {
        RecordCancelled();
        ended.state = DeskSendState::NotSent;
    } else {
        RecordFailure(outcome, draft.profile.smtp, PortOf(draft.profile));
        const bool refused = outcome.failure == SmtpFailure::Refused || outcome.failure == SmtpFailure::Unexpected;
        ended.state = refused ? DeskSendState::Refused : DeskSendState::Failed;
        ended.words = refused ? outcome.reply.Strip(wxString::both)
                              : DescribeSmtpProblem(outcome, draft.profile.smtp, PortOf(draft.profile));
        if (AccountCannotSend(outcome))
            m_batch->stopped = true;
        // One report alone is told at once, as it always was.
        if (m_batch->drafts.size() == 1)
            ShowFailure(outcome, draft.profile.smtp, PortOf(draft.profile));
    }
    EndReport(std::move(ended));
}

void ReportSender::EndReport(DeskOutcome outcome) {
    m_batch->outcomes.push_back(outcome);
    m_listener.ReportEnded(outcome);
    SendNext();
}

void ReportSender::EndSend() {
    CloseSendingWindow();
    Batch batch = std::move(*m_batch);
    m_batch.reset();
    for (size_t i = batch.outcomes.size(); i < batch.drafts.size(); ++i) {
        const ReportDraft& draft = batch.drafts[i];
        batch.outcomes.push_back({DeskOfDraft(draft), DeskSendState::NotSent, NumberOf(draft), {}});
        m_listener.ReportEnded(batch.outcomes.back());
    }
    size_t sent = 0;
    bool failed = false;
    for (const DeskOutcome& outcome : batch.outcomes) {
        sent += outcome.state == DeskSendState::Sent;
        failed |= outcome.state == DeskSendState::Refused || outcome.state == DeskSendState::Failed;
    }
    if (batch.drafts.size() == 1) {
        if (sent == 0)
            m_listener.ShowSendStatus(_("Report not sent: ") + batch.outcomes.front().reportNumber);
        return;
    }
    m_listener.ShowSendStatus(wxString::Format(_("Sent %zu of %zu reports"), sent, batch.drafts.size()));
    const wxString told = DeskOutcomesText(batch.outcomes);
    m_listener.NoteInPane(told);
    // What the user stopped needs no telling; what a server refused does.
    if (failed)
        wxMessageBox(told, sent == 0 ? _("Error") : _("Notice"), wxOK | (sent == 0 ? wxICON_ERROR : wxICON_WARNING),
                     &m_window);
}

void ReportSender::CloseSendingWindow() {
    m_stopTimer.Stop();
    m_sendingScope.reset();
    m_listener.ShowSendStep(wxString());
}

void ReportSender::RecordCancelled() {
    m_listener.LogExchange(_("Sending was cancelled.") + "\n", false);
    m_listener.NoteInPane(wxString::Format(_("**Cancelled %s\n"), LogClockText(wxDateTime::Now())));
    m_listener.ShowSendStatus(_("Report not sent: ") + m_sendingNumber);
}

void ReportSender::RecordFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port) {
    if (outcome.failure == SmtpFailure::Socket)
        m_listener.LogExchange(SocketErrorText(outcome.socketError), true);
    else
        m_listener.LogExchange(DescribeSmtpProblem(outcome, server, port) + "\n", true);
    m_listener.NoteInPane(wxString::Format(_("**Not sent %s\n"), LogClockText(wxDateTime::Now())));
    m_listener.ShowSendStatus(_("Report not sent: ") + m_sendingNumber);
}

void ReportSender::ShowFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port) {
    wxMessageBox(DescribeSmtpFailure(outcome, server, port), _("Error"), wxOK | wxICON_ERROR, &m_window);
}

bool ReportSender::ConfirmsReportAgain(const std::vector<ReportDraft>& drafts) {
    // The drafts of one Send are of one message.
    const SpamIdentity spam = IdentifySpam(drafts.front().message);
    std::optional<PriorReport> last;
    for (const ReportDraft& draft : drafts)
        for (const wxString& desk : draft.to)
            if (std::optional<PriorReport> prior = m_history.ReportedBefore(desk, spam))
                if (!last || prior->reportedAt > last->reportedAt)
                    last = prior;
    WarnOfHistoryProblem();
    if (!last)
        return true;
    const wxString when = wxDateTime(static_cast<time_t>(last->reportedAt)).Format("%Y-%m-%d %H:%M");
    const wxString text = wxString::Format(_("This message was reported on %s to %s.\n\nReport again?"), when, last->desk);
    return wxMessageBox(text, _("Report again?"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, &m_window) == wxYES;
}

void ReportSender::WarnOfHistoryProblem() {
    if (const std::optional<wxString> warning = m_history.TakeWarning()) {
        m_listener.LogExchange(*warning + "\n", true);
        wxMessageBox(*warning, _("Report history"), wxOK | wxICON_WARNING, &m_window);
    }
}

void ReportSender::RecordSuccess(const ReportDraft& draft, const wxString& ipLogLine) {
    m_listener.NoteInPane(wxString::Format(_("**Success %s\n"), LogClockText(wxDateTime::Now())));
    m_listener.LogExchange("=========================== END =========================", false);
    m_listener.WriteIpLogLine(ipLogLine);
    // The profile goes on from the number it had when the report went.
    const wxString& used = draft.profile.reportNumber;
    m_listener.ShowSendStatus(_("Sent report: ") + used);
    if (const std::optional<wxString> next = NextReportNumber(used))
        StoreReportNumber(*m_program.GetConfig(), draft.profile.label, *next);
    // After the logs and the number: what the history does cannot lose them.
    m_history.Record(RecordsOfReport(draft, IdentifySpam(draft.message), wxDateTime::Now().GetTicks()));
    m_listener.ReportSent(draft);
    WarnOfHistoryProblem();
}
