// The report composer window, and the coordinator of the windows around
// it: the dialogs it opens hand their results back here and it applies
// them; the WhoIs window, the report sender and the update checks tell it
// what they did through their listeners. It keeps the draft of the report
// for the message it shows. Construction, closing, the next-step highlight,
// the sender address line, tooltips and the log writers live in
// MyFrame.cpp; the other handlers live beside the work they do
// (VantrelMsg, VantrelMunge, VantrelFind, VantrelLists, VantrelSend,
// VantrelSenders, VantrelLookup; options, fonts, log clearing, help and
// About in VantrelServices; the update checks' side in VantrelUpdates).
#pragma once

#include "core/log/LogFiles.h"
#include "core/message/MessageColoring.h"
#include "core/net/SocketError.h"
#include "core/prefs/FontSettings.h"
#include "core/report/ReportDraft.h"
#include "core/report/SenderProfile.h"
#include "core/trace/SourceFinder.h"
#include "dialogs/MyDialogHistory.h"
#include "dialogs/MyDialogSubjEdit.h"
#include "dialogs/MyDialogWhoIs.h"
#include "dialogs/WhoisWindowListener.h"
#include "frame/ClipboardText.h"
#include "frame/ComposerLists.h"
#include "frame/HelpBook.h"
#include "frame/ImapOpening.h"
#include "frame/MessageFind.h"
#include "frame/StoredChoiceList.h"
#include "gui/BackgroundTask.h"
#include "gui/MyFrameBase.h"
#include "gui/NextStep.h"
#include "gui/ProgramContext.h"
#include "gui/StoredPlace.h"
#include "send/AccountPasswords.h"
#include "send/ReportSender.h"
#include "update/AppUpdates.h"

#include <wx/fdrepdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <optional>
#include <vector>

class ProgressScope;
struct MailboxOpening;
struct PreparedMessage;
struct PreparedMessageFile;
struct SenderDialogResult;

class MyFrame : public MyFrameBase,
                public WhoisWindowListener,
                public AppUpdatesListener,
                public ReportSenderListener,
                public ImapOpeningListener {
public:
    // Where WriteLog sends a text: bits, combinable.
    enum LogDestination { LOG_TO_FILE = 1, LOG_TO_PANE = 4 };

    MyFrame(wxWindow* parent, ProgramContext& program);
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
    // force, once the user agrees (MyFrameServices.cpp).
    void ClearLog(LogFileKind which);

    // Gathers selections, geometry and the subject and preamble lists into
    // the preferences and the configuration file.
    void SaveState();

    // Start-up settings that follow the loaded preferences.
    void ApplyMessageFont();
    void EnableLogMenuItems();
    void ApplyTooltipSetting();

    // The stored lists as the program read them at start.
    void ShowComposerLists(const ComposerLists& lists);
    // The log pane at start: emptied, then the start line.
    void StartLogPane(const wxString& started);

    // Message pane (MyFrameMessage.cpp, MyFrameMunge.cpp). Styles 0 to 5 are the
    // colour slots of a paste; munged text and the empty pane's hint have
    // their own.
    static constexpr int kMungedStyle = 6;
    static constexpr int kHintStyle = 7;
    // Colours every match of pattern in the message pane with colour, in
    // the given style, and lists the matches.
    void DoColoring(const MessagePattern& pattern, int style, const wxColour& colour,
                    std::vector<ColorMatch>& matches);
    // The colouring pass over the message pane's whole text, as computed.
    void DoMessageColoring(const MessageColoring& coloring);
    // Replaces the message pane's text (line ends made LF), colours it and
    // finds its source, which the status bar names and the pane selects
    // when "Enable Auto 'Received from\"" is on; the message before it and
    // its source address are gone. `status` goes before the finding's
    // short form in the status bar and before its whole reason in the log
    // pane.
    void ShowMessage(const wxString& text, const wxString& status = wxString());
    // The same for a message prepared already; its bytes go to the pane.
    void ShowPreparedMessage(PreparedMessage& prepared, const wxString& status);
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
    // Stops the report on its way, as the sending window's Cancel does.
    void CancelSend() { m_sender.Cancel(); }

    // The update checks, which this window owns.
    AppUpdates& Updates() { return m_updates; }
    // Where the window opens and what is stored of its place.
    StoredPlace& Place() { return m_place; }
    // The title names the program's version: its numbers fill the title's fields.
    void ShowProgramVersion(int major, int minor, int build) {
        SetTitle(wxString::Format(GetTitle(), major, minor, build));
    }
    // What a WhoIs window opened now is given (MyFrameLookup.cpp).
    WhoisWindowSetup WhoisSetup(const wxString& selection) const;

private:
    friend struct FrameProbe;  // the window tests look inside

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
    // (VantrelMsg, VantrelMunge, VantrelFind, VantrelLists).
    void OnOpenMessage(wxCommandEvent& event) override;
    // A mailbox of spam in a batch window of its own (MyFrameBatch.cpp).
    void OnOpenMailbox(wxCommandEvent& event) override;
    void OnOpenMaildir(wxCommandEvent& event) override;
    void ShowMailbox(const MailboxOpening& opening);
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
    void OnMessagePaneKey(wxKeyEvent& event);
    // Selects the whole address under a double-click, not one label of it.
    void OnMessagePaneDoubleClick(wxStyledTextEvent& event);
    // WhoIs (MyFrameLookup.cpp).
    void OnWhoIsLookup(wxCommandEvent& event) override;
    void OnWhoIsIp(wxCommandEvent& event) override;
    void OnStopWhoIs(wxCommandEvent& event) override;
    // Updates (MyFrameUpdates.cpp).
    void OnCheckForUpdates(wxCommandEvent& event) override;

    void OnUpdateSenderLine(wxUpdateUIEvent& event);
    void OnSenderSelected(wxCommandEvent& event);
    void OnStatusTimer(wxTimerEvent& event);
    // A menu's help in the status bar; when it goes, the bar says again
    // what the window last said there, never what it said when some menu
    // first opened (the toolkit's own copy, which outlives a message).
    void DoGiveHelp(const wxString& text, bool show) override;

    // What the WhoIs window tells (MyFrameLookup.cpp).
    void WhoisNextStep(NextStep step) override;
    void WhoisStatus(const wxString& text) override;
    void WhoisLookedUp(const wxString& address) override;
    void WhoisContactChosen(const wxString& contact, const wxString& lookedUp) override;
    void WhoisServerEdited(const WhoisServerEdit& edit) override;
    void WhoisResultTaken(const WhoisWindowResult& result) override;
    // What the update checks tell (MyFrameUpdates.cpp).
    void ShowUpdateStatus(const wxString& text) override;
    void ShowUpdateNote(const wxString& text) override;
    void LogUpdateLine(const wxString& text) override;
    // What the report on its way tells (MyFrameSend.cpp).
    void LogExchange(const wxString& text, bool inPane) override;
    void NoteInPane(const wxString& text) override;
    void WriteIpLogLine(const wxString& line) override;
    void ShowSendStatus(const wxString& text) override;
    void ShowSendStep(const wxString& text) override;
    void SendStarted() override;
    void ReportSent(const ReportDraft& draft) override;
    // What opening an IMAP folder tells (MyFrameMessage.cpp): the folder
    // listed goes to a batch window of its own.
    void ImapFolderListed(Mailbox mailbox) override;
    void ImapOpeningStatus(const wxString& text) override;

    enum class FontChoice { Stored, Cancelled, NoFace };
    // Lets the user choose one of the two fonts and stores the choice.
    FontChoice ChooseFont(ProgramFont which);
    void RefreshSenderLine();
    void DrawNextStep();
    // The main window's two stored lists, in the configuration in force.
    StoredChoiceList Subjects() const;
    StoredChoiceList Preambles() const;
    // New (or, with edit, the selected entry of) a stored list through the
    // line editor; the list then shows the stored line selected.
    void EditStoredLine(StoredChoiceList list, EditedLine line, bool edit);
    // Where the WhoIs window starts: beside this window, clear of the
    // buttons that open it, as far as the display allows.
    wxPoint FirstWhoisPlace(const wxSize& whoisSize) const;
    WhoisOptions WhoisOptionsNow() const;
    // An open WhoIs window follows options that changed.
    void ApplyWhoisOptions();
    // The address typed into the WhoIs window comes from the selection.
    wxString SelectedAddress() const;
    void SetAbuseAddress(const wxString& address);

    // The draft completed from the composer's fields, for Send: the message
    // goes as the user gave it, munged in the report only when wanted.
    ReportDraft WriteReportMessage() const;
    void ResetComposer();
    // The sender dialog (MyFrameSenders.cpp).
    void RunSenderDialog(bool edit);
    // Stores what the sender dialog handed back, the password as it says.
    void StoreSender(const SenderDialogResult& result);
    // Message pane helpers (MyFrameMessage.cpp, MyFrameMunge.cpp).
    void SetUpMessagePane();
    void UpdateMessageHint();
    // Finds the source of the message shown, which is `shown`, by the mail
    // hosts in force: it becomes the message's source address, is selected
    // when wanted and named in the status bar after `status`.
    void FindMessageSource(const wxString& shown, const wxString& status = wxString());
    // The mailbox providers' families, read on first use from the
    // configuration folder's mail-providers.txt or the shipped one; a file
    // that cannot be read is told in the log pane and gives none.
    const ProviderFamilies& MailProviderFamilies();
    // The clipboard's text for a "Paste"; a clipboard without text or with
    // too much of it is told here.
    ClipboardText PasteText();
    void ShowMessageFile(const wxString& path, PreparedMessageFile& file);
    void CancelOpening(const wxString& name);
    void StartRecipient(const wxString& phrase);
    void ColorMungeMarkers();
    void LogMunging(const wxString& text);

    ProgramContext& m_program;
    StoredPlace m_place{*this};
    HelpBook m_helpBook{m_program.GetConfigDir()};
    wxTimer m_statusTimer;
    NextStep m_nextStep = NextStep::PasteMessage;
    bool m_refreshNextStep = true;
    // Raised at construction so the first idle cycle shows the address of
    // the sender restored from the configuration.
    bool m_senderChanged = true;
    // The WhoIs window of "&WhoIs\nIP"; the menu's own one is not kept.
    wxWeakRef<MyDialogWhoIs> m_whoisDialog;
    wxWeakRef<MyDialogHistory> m_historyDialog;
    // The report in the making for the message shown: its source, and the
    // address the report is about (the source found, or the address a
    // WhoIs lookup looked up). It goes with the message (replaced, cleared,
    // or sent).
    ReportDraft m_draft;
    std::optional<ProviderFamilies> m_providerFamilies;
    wxString m_statusText;  // what the window last said in field 0
    // Where the file chooser last opened a message, for the next time.
    wxString m_messageFolder;
    // While a large message file is read: the window with its Cancel.
    std::unique_ptr<ProgressScope> m_openingScope;
    BackgroundTask m_openTask{*this};
    AccountPasswords m_passwords{*this};
    ReportSender m_sender{*this, m_program, m_passwords.Typed(), *this};
    ImapOpening m_imapOpening{*this, m_program, m_passwords.Typed(), *this};
    AppUpdates m_updates{*this, m_program, *this};
    MessageFind m_find{*this, *m_message};
};
