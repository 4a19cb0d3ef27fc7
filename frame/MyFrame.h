// The report composer window, and the coordinator of the windows around
// it: the dialogs it opens hand their results back here and it applies
// them; the WhoIs windows are run by WhoisWindowRun, the report sender, the
// update checks, the IMAP opening and the sites' lookups heard through
// their views. It keeps the draft of the report for the message it shows.
// Its handlers hand the work to the classes that do it: the logs
// (FrameLogs), the next-step highlight (NextStepHighlight), the sender
// group (SenderChoice), the composer's fields (ComposerFields), the opening
// of messages (MessageOpening), their showing (MessageShowing), the batch
// windows (MailboxWindows), find (MessageFind) and help (HelpBook).
// Construction, closing and the idle and status handlers live in
// MyFrame.cpp, the start in MyFrameStart.cpp; the other handlers in the
// MyFrame*.cpp file of their group.
#pragma once

#include "core/log/LogFiles.h"
#include "core/message/MessageColoring.h"
#include "core/report/ReportDraft.h"
#include "dialogs/MyDialogHistory.h"
#include "frame/ComposerFields.h"
#include "frame/FrameLogs.h"
#include "frame/FrameStart.h"
#include "frame/HelpBook.h"
#include "frame/ImapOpening.h"
#include "frame/ImapOpeningView.h"
#include "frame/MailboxWindows.h"
#include "frame/MessageFind.h"
#include "frame/MessageOpening.h"
#include "frame/MessageShowing.h"
#include "frame/NextStepHighlight.h"
#include "frame/ProviderFamiliesFile.h"
#include "frame/SendProgressView.h"
#include "frame/SenderChoice.h"
#include "frame/SiteLookupRun.h"
#include "frame/SiteStatusView.h"
#include "frame/UpdateNotesView.h"
#include "frame/WhoisWindowRun.h"
#include "gui/MyFrameBase.h"
#include "gui/NextStep.h"
#include "gui/ProgramContext.h"
#include "gui/StoredPlace.h"
#include "send/ReportSender.h"
#include "update/AppUpdates.h"

#include <wx/fdrepdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <vector>

class MyFrame : public MyFrameBase {
public:
    // Where WriteLog sends a text: bits, combinable.
    enum LogDestination { LOG_TO_FILE = FrameLogs::ToFile, LOG_TO_PANE = FrameLogs::ToPane };

    MyFrame(wxWindow* parent, ProgramContext& program);
    ~MyFrame() override;

    // Fills the window from what the program read at start, shows it, and
    // starts the start-up checks (MyFrameStart.cpp).
    void Start(const FrameStart& start);

    // Points the user at the control to use next; drawn bold and red on the
    // next idle cycle.
    void SetNextStep(NextStep step);

    // Appends text to the report log file and/or the log pane, as the
    // preferences allow. No line end is added to the file.
    void WriteLog(const wxString& text, int destinations);
    // Appends one line (and CR LF) to the IP log, as the preferences allow.
    void WriteIpLog(const wxString& line);
    // Empties the report log or the IP log named by the preferences in
    // force, once the user agrees (MyFrameServices.cpp).
    void ClearLog(LogFileKind which);

    // Gathers selections, geometry and the subject and preamble lists into
    // the preferences and the configuration file.
    void SaveState();

    // Message pane (MyFrameMessage.cpp, MyFrameMunge.cpp). Styles 0 to 5 are the
    // colour slots of a paste; munged text and the empty pane's hint have
    // their own.
    static constexpr int kMungedStyle = 6;
    static constexpr int kHintStyle = 7;
    // Colours every match of pattern in the message pane with colour, in
    // the given style, and lists the matches.
    void DoColoring(const MessagePattern& pattern, int style, const wxColour& colour,
                    std::vector<ColorMatch>& matches);
    // Replaces the message pane's text (line ends made LF), colours it and
    // finds its source; the message before it and its draft are gone
    // (MessageShowing).
    void ShowMessage(const wxString& text, const wxString& status = wxString());
    // Keeps what the window says in field 0, for the end of a menu's help.
    void SetStatusText(const wxString& text, int number = 0) override;
    // Shows the message kept in the file at path as a paste shows the
    // clipboard's; a file that cannot be shown is explained in a message
    // box and the pane keeps what it has. A large file is read on a thread
    // of its own behind a window with Cancel.
    void OpenMessageFile(const wxString& path);
    // Blanks the recipients' addresses in the pane's text and logs each line.
    void Munge(wxStyledTextCtrl* pane);

    // Report sending (MyFrameSend.cpp). True while a report is on its way.
    bool IsSending() const { return m_sender.IsSending(); }

private:
    friend struct FrameProbe;  // the window tests look inside

    // The message font and the "Clear ..." items, as the preferences say.
    void ApplyMessageFont();
    void EnableLogMenuItems();

    void OnClose(wxCloseEvent& event);
    void OnExitProgram(wxCommandEvent& event) override;
    void OnToggleTooltips(wxCommandEvent& event) override;
    // Options, fonts, log clearing, help and About (MyFrameServices.cpp).
    void OnOptions(wxCommandEvent& event) override;
    void OnSetFontMessage(wxCommandEvent& event) override;
    void OnSetFontWhoIs(wxCommandEvent& event) override;
    void OnClearLogFile(wxCommandEvent& event) override;
    void OnClearIpLogFile(wxCommandEvent& event) override;
    void OnHelp(wxCommandEvent& event) override;
    void OnAbout(wxCommandEvent& event);
    void OnSend(wxCommandEvent& event) override;
    // The History window, one at a time (MyFrameSend.cpp).
    void OnHistory(wxCommandEvent& event) override;
    void OnNewSender(wxCommandEvent& event) override;
    void OnEditSender(wxCommandEvent& event) override;
    void OnDeleteSender(wxCommandEvent& event) override;
    // Message pane, "To:" group, find, subject and preamble lists
    // (MyFrameMessage.cpp, MyFrameMunge.cpp, MyFrameFind.cpp, MyFrameLists.cpp).
    void OnOpenMessage(wxCommandEvent& event) override;
    // A mailbox of spam in a batch window of its own (MyFrameBatch.cpp).
    void OnOpenMailbox(wxCommandEvent& event) override;
    void OnOpenMaildir(wxCommandEvent& event) override;
    // File > Open IMAP Folder... (MyFrameMessage.cpp).
    void OnOpenImapFolder(wxCommandEvent& event) override;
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
    // WhoIs (MyFrameLookup.cpp).
    void OnWhoIsLookup(wxCommandEvent& event) override;
    void OnWhoIsIp(wxCommandEvent& event) override;
    void OnStopWhoIs(wxCommandEvent& event) override;
    // Updates (MyFrameUpdates.cpp).
    void OnCheckForUpdates(wxCommandEvent& event) override;
    // The "Sites" page (MyFrameSites.cpp).
    void OnLookUpSites(wxCommandEvent& event) override;
    void OnStopSites(wxCommandEvent& event) override;

    // The handlers of the static event table.
    void OnUpdateSenderLine(wxUpdateUIEvent& event);
    void OnSenderSelected(wxCommandEvent& event);
    void OnStatusTimer(wxTimerEvent& event);
    // A menu's help in the status bar; when it goes, the bar says again
    // what the window last said there, never what it said when some menu
    // first opened (the toolkit's own copy, which outlives a message).
    void DoGiveHelp(const wxString& text, bool show) override;

    // The draft completed from the composer's fields, for Send: the message
    // goes as the user gave it, munged in the report only when wanted.
    ReportDraft WriteReportMessage() const;

    ProgramContext& m_program;
    StoredPlace m_place{*this};
    HelpBook m_helpBook{m_program.GetConfigDir()};
    wxTimer m_statusTimer;
    NextStepHighlight m_nextStep;
    wxWeakRef<MyDialogHistory> m_historyDialog;
    // The report in the making for the message shown: its source, and the
    // address the report is about (the source found, or the address a
    // WhoIs lookup looked up). It goes with the message (replaced, cleared,
    // or sent).
    ReportDraft m_draft;
    ProviderFamiliesFile m_providerFamilies{m_program.GetConfigDir()};
    wxString m_statusText;  // what the window last said in field 0
    FrameLogs m_logs{*this, m_logPane, m_program.GetConfigDir()};
    SenderChoice m_senders{*this, m_program, m_senderBox, m_senderAddress};
    ComposerFields m_composer{*this, m_program, {m_toField, m_abuseField, m_subjectChoice, m_preambleChoice}};
    MessageOpening m_opening{*this, m_program,
                             [this](PreparedMessage& message, const wxString& status) {
                                 m_showing.Show(message, status);
                             },
                             [this](const wxString& text) { SetStatusText(text, 0); }};
    SendProgressView m_sendView{*this, m_logs, m_nextStep, m_composer, m_draft, m_historyDialog};
    UpdateNotesView m_updateView{*this, m_logs, m_statusTimer};
    ReportSender m_sender{*this, m_program, m_senders.Passwords().Typed(), m_sendView};
    MailboxWindows m_mailboxWindows{*this, m_program, m_logs, m_providerFamilies};
    ImapOpeningView m_imapView{*this, m_mailboxWindows};
    ImapOpening m_imapOpening{*this, m_program, m_senders.Passwords().Typed(), m_imapView};
    AppUpdates m_updates{*this, m_program, m_updateView};
    MessageFind m_find{*this, *m_message};
    SiteStatusView m_siteView{*this};
    SiteLookupRun m_siteRun{*this, m_program, *m_sitesPanel, m_siteView};
    MessageShowing m_showing{{*this, m_message, kHintStyle}, m_program, m_logs, m_providerFamilies,
                             m_draft, m_siteRun, m_nextStep};
    WhoisWindowRun m_whois{{*this, *m_abuseField, *m_btnWhoIsIp}, m_program, m_draft, m_nextStep};

    wxDECLARE_EVENT_TABLE();
};
