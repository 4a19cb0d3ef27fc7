// Sending reports: the checks of their drafts before anything goes out,
// the password (typed this run, from the desktop keyring, or asked for),
// one SMTP session per report on a thread of its own, all behind one
// sending window with its Cancel, and what each accepted report leaves:
// the logs, the next report number, its rows in the report history. It
// takes drafts and gives an outcome per draft; the window that owns it
// hears of both through ReportSenderListener and never hands it anything
// but the drafts.
#pragma once

#include "core/history/ProgramHistory.h"
#include "core/report/DeskOutcome.h"
#include "core/report/ReportDraft.h"
#include "gui/BackgroundTask.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <vector>

class ProgramContext;
class ProgressScope;
class SessionPasswords;
class wxWindow;
struct KeyringAnswer;
struct SmtpOutcome;

class ReportSenderListener {
public:
    // A line of the exchange: into the report log, and into the log pane
    // where the user wants the exchange shown there.
    virtual void LogExchange(const wxString& text, bool inPane) = 0;
    // A mark of the report's way for the log pane only ("**Success ...").
    virtual void NoteInPane(const wxString& text) = 0;
    virtual void WriteIpLogLine(const wxString& line) = 0;
    // The report's state, for status field 0.
    virtual void ShowSendStatus(const wxString& text) = 0;
    // The step of the report on its way, for status field 1; empty once it ended.
    virtual void ShowSendStep(const wxString& text) = 0;
    // The session has started: the composer's next step is a new message.
    virtual void SendStarted() = 0;
    // The server accepted the report, which is recorded and numbered.
    virtual void ReportSent(const ReportDraft& draft) = 0;
    // A report of the Send has ended, sent or not; every draft handed over
    // comes to its end, in their order.
    virtual void ReportEnded(const DeskOutcome&) {}

protected:
    ~ReportSenderListener() = default;
};

// Whether Send asks "Report again?" for a message reported to a desk before,
// or the caller has already left such messages out (a batch unticks them).
enum class PriorReports { Ask, LeftOut };

class ReportSender {
public:
    // window: where the questions and messages stand, and whose input the
    // sending window holds; passwords: the ones typed this run.
    ReportSender(wxWindow& window, ProgramContext& program, SessionPasswords& passwords,
                 ReportSenderListener& listener);
    ~ReportSender();
    ReportSender(const ReportSender&) = delete;
    ReportSender& operator=(const ReportSender&) = delete;

    // Sends the draft, after the checks that the user must fix; returns
    // false when one refused it (its message shown) or the user said no.
    bool Send(ReportDraft draft);
    // Sends the drafts (of one message, from one sender profile) one after
    // the other, a session each, behind one sending window: a draft the
    // checks refuse refuses them all before anything is sent; a report the
    // server refuses leaves the others to go. Report numbers go on from one
    // accepted report to the next.
    bool SendAll(std::vector<ReportDraft> drafts, PriorReports prior = PriorReports::Ask);
    // True while reports are on their way (or their password is asked for).
    bool IsSending() const { return m_batch.has_value(); }
    // Stops the report on its way, and sends none after it. What the
    // session made of it decides: a report the server accepted is recorded
    // as sent, any other is not.
    void Cancel();
    // The program ends: a report on its way is dropped, nothing of it recorded.
    void Abandon();
    // The history of the reports sent, which the History window lists.
    ProgramHistory& History() { return m_history; }

private:
    class Observer;  // the session's side, on its own thread

    // The drafts of one Send and what became of them so far.
    struct Batch {
        std::vector<ReportDraft> drafts;
        std::vector<DeskOutcome> outcomes;  // one per draft that has ended
        wxString password;
        bool storeInKeyring = false;
        bool stopped = false;     // the user cancelled, or the account cannot send
        wxString profileNumber;   // the profile's report number for the next report
    };

    std::optional<wxString> RefusalOf(const ReportDraft& draft) const;
    bool ConfirmsBlankMessage(const ReportDraft& draft) const;
    // A message reported to one of the desks before goes again only when
    // the user says so.
    bool ConfirmsReportAgain(const std::vector<ReportDraft>& drafts);
    // The first problem of the history, once a run.
    void WarnOfHistoryProblem();
    void AskKeyringThenSend();
    // stored: what the keyring said, when it was asked.
    void AskPasswordThenSend(const std::optional<KeyringAnswer>& stored);
    // storeInKeyring: the password was typed for a keyring that holds none.
    void StartSending(const wxString& password, bool storeInKeyring);
    // The next draft's session, or the end of the Send when none is left.
    void SendNext();
    void StartSession(const ReportDraft& draft);
    void OpenSendingWindow(const wxString& reportNumber);
    void ShowStep(const wxString& text);
    void OnStopTimer(wxTimerEvent& event);
    // The end of a session: sent, failed, or stopped by the user.
    void Finish(const SmtpOutcome& outcome, const ReportDraft& draft, const wxString& ipLogLine);
    // The draft on its way has ended so; the next goes.
    void EndReport(DeskOutcome outcome);
    // Every draft has ended: the sending window closes, and what went wrong is told.
    void EndSend();
    void CloseSendingWindow();
    void RecordCancelled();
    // The reason goes where the exchange went; a Send of one report shows
    // it in a message box at once.
    void RecordFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port);
    void ShowFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port);
    void RecordSuccess(const ReportDraft& draft, const wxString& ipLogLine);

    wxWindow& m_window;
    ProgramContext& m_program;
    SessionPasswords& m_passwords;
    ReportSenderListener& m_listener;
    ProgramHistory m_history;
    // While a report is on its way: the sending window with its Cancel, and
    // no input to any other window, so the composer cannot change under the
    // session and no second Send starts.
    std::unique_ptr<ProgressScope> m_sendingScope;
    wxString m_sendingNumber;  // the report number on its way
    std::optional<Batch> m_batch;  // while a Send is on
    // After Cancel: how long the session may take to come back with its end.
    wxTimer m_stopTimer;
    // Last member: it goes first, while everything its calls touch exists.
    BackgroundTask m_task;
};
