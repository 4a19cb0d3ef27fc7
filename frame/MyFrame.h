// The report composer window. Construction, the next-step highlight, the
// sender address line, exit, tooltips and the log writers live in
// VantrelFrame.cpp; the other handlers live beside the work they do
// (VantrelMsg, VantrelMunge, VantrelFind, VantrelLists, VantrelSend,
// VantrelSenders, VantrelLookup; options, fonts, log clearing, help and
// About in VantrelServices).
#pragma once

#include "app/BackgroundTask.h"
#include "core/log/LogFiles.h"
#include "core/message/MessageColoring.h"
#include "core/net/SocketError.h"
#include "core/prefs/FontSettings.h"
#include "core/report/ReportFields.h"
#include "core/secret/SessionPasswords.h"
#include "dialogs/VantrelWhoIs.h"
#include "gui/MyFrameBase.h"

#include <wx/fdrepdlg.h>
#include <wx/html/helpctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ProgressScope;
struct ProgressTexts;
struct RegistryCheckOutcome;
struct RegistryCheckRequest;
struct SenderProfile;
struct SmtpOutcome;
struct VersionCheckAddresses;
struct VersionCheckOutcome;

// The control the user should use next; the step's number is its place in
// the road of one report.
enum class NextStep {
    PasteMessage,  // "Paste" of the message group
    WhoIsIp,       // "&WhoIs\nIP"
    LookItUp,      // "Look it up!" of the WhoIs dialog
    PutToMain,     // "Put to &Main" of the WhoIs dialog
    PutAbuse,      // "Put" of the abuse address
    Send,          // "&Send"
};

class MyFrame : public MyFrameBase {
public:
    // Where WriteLog sends a text: bits, combinable.
    enum LogDestination { LOG_TO_FILE = 1, LOG_TO_PANE = 4 };

    explicit MyFrame(wxWindow* parent);
    ~MyFrame() override;

    // Points the user at the control to use next; drawn bold and red on the
    // next idle cycle.
    void SetNextStep(NextStep step);
    NextStep GetNextStep() const { return m_nextStep; }

    // Appends text to the report log file and/or the log pane, as the
    // preferences allow. No line end is added to the file.
    void WriteLog(const wxString& text, int destinations);
    // Appends one line (and CR LF) to the IP log, as the preferences allow.
    void WriteIpLog(const wxString& line);
    // Empties the report log or the IP log named by the preferences in
    // force, once the user agrees (VantrelServices.cpp).
    void ClearLog(LogFileKind which);

    // Gathers selections, geometry and the subject and preamble lists into
    // the preferences and the configuration file.
    void SaveState();

    // Start-up settings that follow the loaded preferences.
    void ApplyMessageFont();
    void EnableLogMenuItems();
    void ApplyTooltipSetting();

    wxComboBox* GetSenderBox() const { return m_senderBox; }
    wxChoice* GetSubjectChoice() const { return m_subjectChoice; }
    wxChoice* GetPreambleChoice() const { return m_preambleChoice; }
    wxTextCtrl* GetLogPane() const { return m_logPane; }

    // Raised when the sender list or a profile changes, so that the sender
    // address line is rebuilt on the next idle cycle.
    void RaiseSenderChanged() { m_senderChanged = true; }

    // Message pane (VantrelMsg.cpp, VantrelMunge.cpp). Styles 0 to 5 are the
    // colour slots of a paste; munged text and the empty pane's hint have
    // their own.
    static constexpr int kMungedStyle = 6;
    static constexpr int kHintStyle = 7;
    // Colours every match of pattern in the message pane with colour, in
    // the given style, and lists the matches.
    void DoColoring(const MessagePattern& pattern, int style, const wxColour& colour,
                    std::vector<ColorMatch>& matches);
    // The colouring pass over the message pane's whole text, which is
    // `shown`; selects the second "Received: from" address when wanted.
    void DoMessageColoring(const wxString& shown);
    // Replaces the message pane's text (line ends made LF) and colours it.
    void ShowMessage(wxString text);
    // Shows the message kept in the file at path as a paste shows the
    // clipboard's; a file that cannot be shown is explained in a message
    // box and the pane keeps what it has.
    void OpenMessageFile(const wxString& path);
    // Blanks the recipients' addresses in the pane's text and logs each line.
    void Munge(wxStyledTextCtrl* pane);

    // Report sending (VantrelSend.cpp). The report number to use, or nothing
    // (after telling the user) when numbers are wanted but none is stored.
    std::optional<wxString> CheckReportNumber(const wxString& senderLabel);
    // The report's message: munged first when the stored preferences ask for
    // it (the pane keeps the replacements), then taken as the mail's body.
    ReportFields WriteReportMessage(ReportFields fields);
    void AdvanceReportNumber(const wxString& senderLabel);
    void ReportSocketError(const SocketError& error);
    // True while a report is on its way to the server.
    bool IsSending() const { return m_sendTask.IsRunning(); }
    // Stops the report on its way; nothing of it is recorded.
    void CancelSend();
    // The step of the report on its way, in the status bar and the sending window.
    void ShowSendStep(const wxString& text);

    // The password of a sender's login: typed this run, from the desktop
    // keyring, or asked for now (and then kept as the profile says).
    // Nothing when the user declined to give one.
    std::optional<wxString> PasswordFor(const SenderProfile& profile);
    // Passwords typed while no keyring answered; gone when the program ends.
    SessionPasswords& TypedPasswords() { return m_typedPasswords; }

    // WhoIs (VantrelLookup.cpp): the text selected in the message pane, and
    // the contact the WhoIs window hands over for "Put".
    wxString MessageSelection() const { return m_message->GetSelectedText(); }
    void SetAbuseAddress(const wxString& address);

    // Updates (update/). Each check runs on a thread of its own behind a
    // progress window with Cancel; the other windows take no input until it
    // has ended. whenDone runs on this thread once the check has ended,
    // however it ended (cancelled too); a check asked for while another
    // runs does not start.
    //
    // The IANA registry file: quiet (at start-up) says nothing when the
    // file is current or the download fails; from the options dialog it
    // says so.
    void CheckIanaUpdate(bool quiet, std::function<void()> whenDone = {});
    // The program's version: fromMenu also says when there is no newer
    // version or no address to ask; at start-up a missing address skips
    // the check quietly.
    void CheckNewVersion(bool fromMenu, std::function<void()> whenDone = {});
    bool IsCheckingForUpdates() const { return m_updateTask.IsRunning(); }
    // Stops the running check; nothing changes.
    void CancelUpdateCheck();

private:
    friend struct FrameProbe;  // the window tests look inside

    void OnExitProgram(wxCommandEvent& event) override;
    void OnToggleTooltips(wxCommandEvent& event) override;
    // Options, fonts, log clearing, help and About (VantrelServices.cpp).
    void OnOptions(wxCommandEvent& event) override;
    void OnSetFontMessage(wxCommandEvent& event) override;
    void OnSetFontWhoIs(wxCommandEvent& event) override;
    void OnClearLogFile(wxCommandEvent& event) override;
    void OnClearIpLogFile(wxCommandEvent& event) override;
    void OnHelp(wxCommandEvent& event) override;
    void OnAbout(wxCommandEvent& event);
    void OnSend(wxCommandEvent& event) override;
    void OnNewSender(wxCommandEvent& event) override;
    void OnEditSender(wxCommandEvent& event) override;
    void OnDeleteSender(wxCommandEvent& event) override;
    // Message pane, "To:" group, find, subject and preamble lists
    // (VantrelMsg, VantrelMunge, VantrelFind, VantrelLists).
    void OnOpenMessage(wxCommandEvent& event) override;
    void OnPasteMessage(wxCommandEvent& event) override;
    void OnClearMessage(wxCommandEvent& event) override;
    void OnClearRecipient(wxCommandEvent& event) override;
    void OnPasteRecipient(wxCommandEvent& event) override;
    void OnAbuseAt(wxCommandEvent& event) override;
    void OnPostmasterAt(wxCommandEvent& event) override;
    void OnPutAbuseAddress(wxCommandEvent& event) override;
    void OnMunge(wxCommandEvent& event) override;
    void OnMungeSelected(wxCommandEvent& event) override;
    void OnFind(wxCommandEvent& event) override;
    void OnFindReplace(wxCommandEvent& event) override;
    void OnNewSubject(wxCommandEvent& event) override;
    void OnEditSubject(wxCommandEvent& event) override;
    void OnDeleteSubject(wxCommandEvent& event) override;
    void OnNewPreamble(wxCommandEvent& event) override;
    void OnEditPreamble(wxCommandEvent& event) override;
    void OnDeletePreamble(wxCommandEvent& event) override;
    void OnFindDialog(wxFindDialogEvent& event);
    void OnMessagePaneKey(wxKeyEvent& event);
    // WhoIs (VantrelLookup.cpp).
    void OnWhoIsLookup(wxCommandEvent& event) override;
    void OnWhoIsIp(wxCommandEvent& event) override;
    void OnStopWhoIs(wxCommandEvent& event) override;
    // Updates (update/).
    void OnCheckForUpdates(wxCommandEvent& event) override;

    void OnUpdateSenderLine(wxUpdateUIEvent& event);
    void OnSenderSelected(wxCommandEvent& event);
    void OnStatusTimer(wxTimerEvent& event);

    // The help book: the user's own copy in the configuration folder, else
    // the one shipped with the program; empty when there is none.
    static wxString FindHelpBook();
    // Opens the help book at book; an empty path means there is none.
    void SetUpHelp(const wxString& book);
    enum class FontChoice { Stored, Cancelled, NoFace };
    // Lets the user choose one of the two fonts and stores the choice.
    FontChoice ChooseFont(ProgramFont which);
    void RefreshSenderLine();
    void DrawNextStep();
    // Sending steps (VantrelSend.cpp) and the sender dialog (VantrelSenders.cpp).
    ReportFields GatherReportFields(const SenderProfile& profile, const wxString& reportNumber) const;
    bool RefusesToSend(const ReportFields& fields, const SenderProfile& profile);
    void ShowSendingStarted(const wxString& reportNumber);
    void ShowSendFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port,
                         const wxString& reportNumber);
    void RecordSuccess(const wxString& ipLogLine);
    void ResetComposer();
    void RunSenderDialog(bool edit);
    // Message pane helpers (VantrelMsg.cpp, VantrelMunge.cpp, VantrelFind.cpp).
    void SetUpMessagePane();
    void UpdateMessageHint();
    // Status of a "Paste" that found no text on the clipboard.
    void TellNothingPasted();
    void StartRecipient(const wxString& phrase);
    void ColorMungeMarkers();
    void LogMunging(const wxString& text);
    // Update checks (update/): the job behind its progress window, its
    // progress in status field 1, and its end.
    void StartUpdateJob(const ProgressTexts& texts, const wxString& statusText, BackgroundTask::Job job,
                        std::function<void()> whenDone);
    void ShowUpdateProgress(uint64_t received, uint64_t expected);
    // For the job's thread: hands the bytes received to ShowUpdateProgress.
    std::function<void(uint64_t, uint64_t)> UpdateProgressPoster(const BackgroundTask::Post& post);
    void EndUpdateCheck(bool keepStatusText = false);
    void FinishIanaUpdate(const RegistryCheckOutcome& outcome, const RegistryCheckRequest& request, bool quiet);
    bool InstallIanaUpdate(const RegistryCheckOutcome& outcome);
    void FinishVersionCheck(const VersionCheckOutcome& outcome, const VersionCheckAddresses& addresses, bool fromMenu);
    void BindFindEvents();
    void ToggleFindDialog(wxFindReplaceDialog*& dialog, const wxString& title, int style);
    void DoFind(const wxString& needle, int flags);

    wxHtmlHelpController m_help;
    bool m_helpReady = false;  // the help book was found and opened
    wxTimer m_statusTimer;
    NextStep m_nextStep = NextStep::PasteMessage;
    bool m_refreshNextStep = true;
    // Raised at construction so the first idle cycle shows the address of
    // the sender restored from the configuration.
    bool m_senderChanged = true;
    // The WhoIs window of "&WhoIs\nIP"; the menu's own one is not kept.
    wxWeakRef<MyDialogWhoIs> m_whoisDialog;
    // The IP address of the current report, set by the WhoIs lookup.
    wxString m_reportAddress;
    // Where the file chooser last opened a message, for the next time.
    wxString m_messageFolder;
    // While a report is on its way: the sending window with its Cancel, and
    // no input to any other window, so the composer cannot change under the
    // session and no second Send starts.
    std::unique_ptr<ProgressScope> m_sendingScope;
    wxString m_sendingNumber;  // the report number on its way
    SessionPasswords m_typedPasswords;
    BackgroundTask m_sendTask{*this};
    // The update check that runs, its progress window and what follows it.
    BackgroundTask m_updateTask{*this};
    std::unique_ptr<ProgressScope> m_updateScope;
    std::function<void()> m_updateDone;
    wxString m_updateStatus;  // status field 1 while the check runs
    // Find: the search text and flags outlive the dialogs; one of each kind.
    wxFindReplaceData m_findData;
    wxFindReplaceDialog* m_findDialog = nullptr;
    wxFindReplaceDialog* m_replaceDialog = nullptr;
};
