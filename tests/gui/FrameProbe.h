// Window tests look inside the main window through this friend, for what
// no user sees (the draft's address, the status timer, the help book);
// controls are found as a user finds them, through FrameControls.
#pragma once

#include "frame/MyFrame.h"

struct FrameProbe {
    explicit FrameProbe(MyFrame* frame) : f(frame) {}
    MyFrame* f;

    wxComboBox* SenderBox() const { return f->m_senderBox; }
    wxStaticText* SenderAddress() const { return f->m_senderAddress; }
    wxTextCtrl* ToField() const { return f->m_toField; }
    wxTextCtrl* AbuseField() const { return f->m_abuseField; }
    wxChoice* Subjects() const { return f->m_subjectChoice; }
    wxChoice* Preambles() const { return f->m_preambleChoice; }
    wxStyledTextCtrl* Message() const { return f->m_message; }
    wxTextCtrl* LogPane() const { return f->m_logPane; }
    wxButton* PasteMessageButton() const { return f->m_btnPasteMessage; }
    wxButton* ClearMessageButton() const { return f->m_btnClearMessage; }
    wxButton* PasteRecipientButton() const { return f->m_btnPasteRecipient; }
    wxButton* SendButton() const { return f->m_btnSend; }
    wxButton* WhoIsIpButton() const { return f->m_btnWhoIsIp; }
    wxButton* StopWhoIsButton() const { return f->m_btnStopWhoIs; }
    wxButton* PutAbuseButton() const { return f->m_btnPutAbuse; }
    MyDialogWhoIs* WhoIsDialog() const { return f->m_whois.Window(); }
    // What a WhoIs window opened now is given, from the settings in force.
    WhoisWindowSetup WhoisSetup(const wxString& selection) const { return f->m_whois.Setup(selection); }
    // What the main window hears from a WhoIs window it opens.
    WhoisWindowListener& WhoisListener() const { return f->m_whois; }
    void ShowMailbox(const MailboxOpening& opening) const { f->m_mailboxWindows.Show(opening); }
    wxMenuItem* TooltipsItem() const { return f->m_menuItemTooltips; }
    wxMenuItem* ClearLogItem() const { return f->m_menuItemClearLog; }
    wxMenuItem* ClearIpLogItem() const { return f->m_menuItemClearIpLog; }
    wxMenuItem* OptionsItem() const { return f->m_menuItemOptions; }
    wxMenuItem* FontMessageItem() const { return f->m_menuItemFontMessage; }
    wxMenuItem* FontWhoIsItem() const { return f->m_menuItemFontWhoIs; }
    wxMenuItem* CheckForUpdatesItem() const { return f->m_menuItemCheckForUpdates; }
    wxTimer& StatusTimer() const { return f->m_statusTimer; }
    wxHtmlHelpController& Help() const { return f->m_helpBook.Controller(); }
    // As at start-up, with the book found at book (none when empty).
    void SetUpHelp(const wxString& book) const { f->m_helpBook.Open(book); }
    wxString StatusText(int field) const { return f->GetStatusBar()->GetStatusText(field); }
    wxString& SourceAddress() const { return f->m_draft.reportAddress; }
    // What the main window hears from its own sender.
    ReportSenderListener& SendView() const { return f->m_sendView; }
    // The update checks the window owns, for the tests that start them.
    AppUpdates& Updates() const { return f->m_updates; }
    // Where the window is put, as at start-up.
    StoredPlace& Place() const { return f->m_place; }
    // The control the window points the user at next; drawn on the next idle cycle.
    NextStep Step() const { return f->m_nextStep.Step(); }
    // The sites of the message shown and their lookups.
    SiteLookupRun& Sites() const { return f->m_siteRun; }
    // The "Clear ..." items made to follow preferences set by a test.
    void EnableLogMenuItems() const { f->EnableLogMenuItems(); }
};
