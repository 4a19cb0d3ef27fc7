// The message pane's paste, message files, clear and colouring.
#include "frame/MyFrame.h"

#include "core/message/PreparedMessage.h"
#include "core/prefs/Preferences.h"
#include "core/trace/MailHosts.h"
#include "frame/MessagePane.h"
#include "frame/MessagePaneInput.h"
#include "gui/PaneEditScope.h"

void MyFrame::OnOpenMessage(wxCommandEvent&) { m_opening.ChooseFile(); }

void MyFrame::OpenMessageFile(const wxString& path) { m_opening.Open(path); }

void MyFrame::DoColoring(const MessagePattern& pattern, int style, const wxColour& colour,
                         std::vector<ColorMatch>& matches) {
    matches = ColorPattern(m_message, pattern, style, colour);
}

void MyFrame::OnPasteMessage(wxCommandEvent&) {
    SetStatusText(wxString(), 0);
    ClipboardText clipboard = m_opening.PasteText();
    if (clipboard.text)
        ShowMessage(std::move(*clipboard.text));
    // without text, the pane keeps what it shows
}

void MyFrame::ShowMessage(const wxString& text, const wxString& status) {
    PreparedMessage prepared = PrepareMessage(text.ToStdWstring());
    ShowPreparedMessage(prepared, status);
}

void MyFrame::ShowPreparedMessage(PreparedMessage& prepared, const wxString& status) {
    m_siteRun.MessageShown(prepared.utf8);  // before the pane takes the bytes
    SetPaneBytes(m_message, prepared.utf8);
    m_message->SetInsertionPoint(0);
    UpdateMessagePaneHint(m_message, kHintStyle);
    ColorPane(m_message, prepared.coloring);
    // The Received lines are all in the header: a copy of it is enough,
    // where one of a large message's whole text would cost four bytes a
    // character.
    FindMessageSource(prepared.header, status);
    SetNextStep(NextStep::WhoIsIp);
}

void MyFrame::FindMessageSource(const wxString& shown, const wxString& status) {
    // The source found before went with its message, or with the mail hosts of then.
    const std::wstring_view view(shown.wc_str(), shown.length());
    const auto tell = [this](const wxString& text) { m_logs.Note(text); };
    m_draft = DraftOfSource(
        FindSpamSource(view, ReadMailHosts(*m_program.GetConfig()), m_providerFamilies.Families(tell)));
    const SourceFinding& finding = m_draft.finding;
    if (finding.source && g_iniPrefs.Bool(IE_AUTO_RECD_FROM))
        SelectCharacters(m_message, view, finding.source->span.pos, finding.source->span.End());
    // The status bar has room for the short form only; the log pane takes
    // the whole reason.
    SetStatusText(status + finding.brief + (finding.source ? "" : _("; the log pane says why")), 0);
    m_logs.Note(status + finding.status + "\n" + finding.how);
}

void MyFrame::OnClearMessage(wxCommandEvent&) {
    m_draft = ReportDraft();
    SetStatusText(wxString(), 0);  // it named the source of the message gone
    {
        PaneEditScope editing(m_message);
        m_message->ClearAll();
    }
    UpdateMessagePaneHint(m_message, kHintStyle);
    m_siteRun.MessageShown({});
    SetNextStep(NextStep::PasteMessage);
}

void MyFrame::OnOpenImapFolder(wxCommandEvent&) { m_imapOpening.Start(); }

void MyFrame::ImapFolderListed(Mailbox mailbox) { ShowMailbox(MailboxOpening{std::move(mailbox), wxString()}); }

void MyFrame::ImapOpeningStatus(const wxString& text) { SetStatusText(text, 0); }
