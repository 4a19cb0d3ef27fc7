// Sending one report: the checks of its draft before anything goes out,
// the question whether a message reported to the same desk before is to
// be reported again, the password (typed this run, from the desktop
// keyring, or asked for), the SMTP session on a thread of its own behind
// the sending window with its Cancel, and what an accepted report leaves:
// the logs, the next report number, its rows in the report history. It
// takes a draft and gives an outcome; the window that owns it hears of
// both through ReportSenderListener and never hands it anything but the
// draft.
#pragma once

#include "core/history/ProgramHistory.h"
#include "core/report/ReportDraft.h"
#include "gui/BackgroundTask.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <memory>
#include <optional>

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

protected:
    ~ReportSenderListener() = default;
};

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
    // True while a report is on its way.
    bool IsSending() const { return m_task.IsRunning(); }
    // Stops the report on its way. What the session made of it decides: a
    // report the server accepted is recorded as sent, any other is not.
    void Cancel();
    // The program ends: a report on its way is dropped, nothing of it recorded.
    void Abandon();
    // The history of the reports sent, which the History window lists.
    ProgramHistory& History() { return m_history; }

private:
    class Observer;  // the session's side, on its own thread

    std::optional<wxString> RefusalOf(const ReportDraft& draft) const;
    bool ConfirmsBlankMessage(const ReportDraft& draft) const;
    // A message reported to one of the desks before goes again only when
    // the user says so.
    bool ConfirmsReportAgain(const ReportDraft& draft);
    // The first problem of the history, once a run.
    void WarnOfHistoryProblem();
    void AskKeyringThenSend(ReportDraft draft);
    // stored: what the keyring said, when it was asked.
    void AskPasswordThenSend(const ReportDraft& draft, const std::optional<KeyringAnswer>& stored);
    // storeInKeyring: the password was typed for a keyring that holds none.
    void StartSession(const ReportDraft& draft, const wxString& password, bool storeInKeyring);
    void OpenSendingWindow(const wxString& reportNumber);
    void ShowStep(const wxString& text);
    void OnStopTimer(wxTimerEvent& event);
    // The end of a session: sent, failed, or stopped by the user.
    void Finish(const SmtpOutcome& outcome, const ReportDraft& draft, const wxString& ipLogLine);
    void CloseSendingWindow();
    void RecordCancelled();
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
    // After Cancel: how long the session may take to come back with its end.
    wxTimer m_stopTimer;
    // Last member: it goes first, while everything its calls touch exists.
    BackgroundTask m_task;
};
