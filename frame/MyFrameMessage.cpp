// The message pane's paste, message files, clear and colouring.
#include "frame/MyFrame.h"

#include "core/config/FileOnDisk.h"
#include "core/message/AddressAt.h"
#include "core/message/MessageFile.h"
#include "core/message/PreparedMessage.h"
#include "core/prefs/Preferences.h"
#include "core/trace/MailHosts.h"
#include "frame/ClipboardText.h"
#include "frame/MessageFileDropTarget.h"
#include "frame/MessagePane.h"
#include "gui/PaneEditScope.h"
#include "gui/PanePositions.h"
#include "gui/ProgressScope.h"
#include "gui/ShippedFiles.h"
#include "gui/StyledPane.h"
#include "gui/Ids.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <sys/stat.h>

namespace {

// Files up to this size open at once, as fast as a paste of them.
constexpr size_t kOpenedAtOnceBytes = size_t{4} << 20;

}  // namespace

void MyFrame::SetUpMessagePane() {
    UseThemeColours(m_message);
    LetTabLeave(m_message);
    m_message->Bind(wxEVT_KEY_DOWN, &MyFrame::OnMessagePaneKey, this);
    m_message->Bind(wxEVT_STC_DOUBLECLICK, &MyFrame::OnMessagePaneDoubleClick, this);
    // Opened once the drop is over: a message box inside the drop would
    // keep the file manager waiting.
    const auto openLater = [this](const wxString& path) { CallAfter([this, path] { OpenMessageFile(path); }); };
    SetDropTarget(new MessageFileDropTarget(openLater));
    // The pane's own drop target takes only dragged text, which a read-only
    // pane refuses; it gives way to one for files.
    m_message->SetDropTarget(new MessageFileDropTarget(openLater));
    UpdateMessageHint();
}

void MyFrame::UpdateMessageHint() {
    ShowHintWhileEmpty(m_message, _("Paste the full source of a spam message here, or drop a message file"),
                       kHintStyle);
}

// The pane is read-only, so its editor ignores the paste keys: they paste
// as the "Paste" button does. Ctrl+A and Ctrl+C keep their usual work.
void MyFrame::OnMessagePaneKey(wxKeyEvent& event) {
    const bool ctrlV = event.GetKeyCode() == 'V' && event.GetModifiers() == wxMOD_CONTROL;
    const bool shiftInsert = event.GetKeyCode() == WXK_INSERT && event.GetModifiers() == wxMOD_SHIFT;
    if (!ctrlV && !shiftInsert) {
        event.Skip();
        return;
    }
    wxCommandEvent paste(wxEVT_BUTTON, ID_PASTE_MESSAGE);
    OnPasteMessage(paste);
}

// The editor has selected the word under the click by then: "117" of
// 185.117.42.77, "mailbox" of rita@mailbox.example. Elsewhere its word stays.
void MyFrame::OnMessagePaneDoubleClick(wxStyledTextEvent& event) {
    event.Skip();
    if (event.GetPosition() < 0)
        return;  // past a line's end: no character was clicked
    const PaneText text(m_message);
    const std::optional<AddressHit> address = AddressAround(text.View(), text.CharOf(event.GetPosition()));
    if (address)
        SelectCharacters(m_message, text.View(), address->span.pos, address->span.End());
}

void MyFrame::OnOpenMessage(wxCommandEvent&) {
    wxFileDialog chooser(this, _("Open a message file"), m_messageFolder, wxString(),
                         _("Mail messages (*.eml)|*.eml;*.EML|All files|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    // The chosen file's whole path: a path typed in the chooser (Ctrl+L)
    // may lie outside the folder the chooser shows.
    const wxString path = chooser.GetPath();
    m_messageFolder = wxFileName(path).GetPath();
    OpenMessageFile(path);
}

void MyFrame::OpenMessageFile(const wxString& path) {
    // The file given last is the one shown, not one still being read.
    m_openTask.Cancel();
    m_openingScope.reset();
    const size_t limit = ReadMessageFileLimit(*m_program.GetConfig());
    struct stat info {};
    // A small file opens at once; a missing or odd one is explained at once.
    if (stat(path.fn_str(), &info) != 0 || static_cast<size_t>(info.st_size) <= kOpenedAtOnceBytes) {
        PreparedMessageFile file = PrepareMessageFile(path, limit, nullptr);
        ShowMessageFile(path, file);
        return;
    }
    // A large one is read, decoded and coloured on a thread of its own,
    // while the window stands and repaints, with a Cancel that leaves the
    // pane as it was.
    const wxString name = wxFileName(path).GetFullName();
    m_openingScope = std::make_unique<ProgressScope>(
        this,
        ProgressTexts{_("Opening a message file"), wxString::Format(_("Reading %s ..."), name),
                      _("Stop opening the file; the message pane stays as it is")},
        [this, name] { CancelOpening(name); });
    m_openTask.Start([this, path, limit](const CancelFlag& cancel, const BackgroundTask::Post&) {
        // Shared, not copied: the call is copied on its way to the window.
        auto file = std::make_shared<PreparedMessageFile>(PrepareMessageFile(path, limit, &cancel));
        return BackgroundTask::GuiCall([this, path, file] {
            m_openingScope.reset();
            ShowMessageFile(path, *file);
        });
    });
}

void MyFrame::CancelOpening(const wxString& name) {
    m_openTask.Cancel();
    m_openingScope.reset();
    SetStatusText(wxString::Format(_("Opening %s cancelled: the message pane is unchanged"), name), 0);
}

void MyFrame::ShowMessageFile(const wxString& path, PreparedMessageFile& file) {
    if (!file.message) {
        wxMessageBox(wxString::Format(_("Can't open the message file\n%s\n%s.\nThe message pane is unchanged."),
                                      path, file.problem),
                     _("Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    if (file.binary && wxMessageBox(wxString::Format(_("%s\nis no mail message: it holds binary data (NUL bytes or "
                                                       "control characters that no message holds).\n"
                                                       "Show it in the message pane anyway?"),
                                                     path),
                                    _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) != wxYES)
        return;
    ShowPreparedMessage(*file.message, wxString::Format(_("Opened message %s. "), wxFileName(path).GetFullName()));
}

void MyFrame::DoColoring(const MessagePattern& pattern, int style, const wxColour& colour,
                         std::vector<ColorMatch>& matches) {
    matches = ColorPattern(m_message, pattern, style, colour);
}

void MyFrame::DoMessageColoring(const MessageColoring& coloring) { ColorPane(m_message, coloring); }

void MyFrame::OnPasteMessage(wxCommandEvent&) {
    SetStatusText(wxString(), 0);
    ClipboardText clipboard = PasteText();
    if (!clipboard.text)
        return;  // the pane keeps what it shows
    ShowMessage(std::move(*clipboard.text));
}

ClipboardText MyFrame::PasteText() {
    // The bound of a message file holds for a paste too.
    const size_t limit = ReadMessageFileLimit(*m_program.GetConfig());
    ClipboardText clipboard = ReadClipboardText(limit);
    if (clipboard.tooLarge)
        wxMessageBox(wxString::Format(_("Can't paste the clipboard's text:\n%s.\nThe message pane is unchanged."),
                                      TooLargeText(limit)),
                     _("Error"), wxOK | wxICON_ERROR, this);
    else if (clipboard.tooSlow)
        wxMessageBox(wxString::Format(_("Can't paste the clipboard's text:\nthe program holding it did not send it "
                                        "all within %lld seconds.\nThe message pane is unchanged."),
                                      static_cast<long long>(kClipboardDeadline.count())),
                     _("Error"), wxOK | wxICON_ERROR, this);
    else if (!clipboard.text)
        SetStatusText(_("Nothing pasted: the clipboard holds no text"), 0);
    return clipboard;
}

void MyFrame::ShowMessage(const wxString& text, const wxString& status) {
    PreparedMessage prepared = PrepareMessage(text.ToStdWstring());
    ShowPreparedMessage(prepared, status);
}

void MyFrame::ShowPreparedMessage(PreparedMessage& prepared, const wxString& status) {
    SetPaneBytes(m_message, prepared.utf8);
    m_message->SetInsertionPoint(0);
    UpdateMessageHint();
    DoMessageColoring(prepared.coloring);
    // The Received lines are all in the header: a copy of it is enough,
    // where one of a large message's whole text would cost four bytes a
    // character.
    FindMessageSource(prepared.header, status);
    SetNextStep(NextStep::WhoIsIp);
}

void MyFrame::FindMessageSource(const wxString& shown, const wxString& status) {
    // The source found before went with its message, or with the mail hosts of then.
    const std::wstring_view view(shown.wc_str(), shown.length());
    m_draft = DraftOfSource(FindSpamSource(view, ReadMailHosts(*m_program.GetConfig()), MailProviderFamilies()));
    const SourceFinding& finding = m_draft.finding;
    if (finding.source && g_iniPrefs.Bool(IE_AUTO_RECD_FROM))
        SelectCharacters(m_message, view, finding.source->span.pos, finding.source->span.End());
    // The status bar has room for the short form only; the log pane takes
    // the whole reason.
    SetStatusText(status + finding.brief + (finding.source ? "" : _("; the log pane says why")), 0);
    m_logPane->AppendText(status + finding.status + "\n" + finding.how + "\n");
}

const ProviderFamilies& MyFrame::MailProviderFamilies() {
    if (m_providerFamilies)
        return *m_providerFamilies;
    const char* const name = "mail-providers.txt";
    wxArrayString folders = ShippedFileFolders();
    folders.Insert(m_program.GetConfigDir(), 0);
    const wxString path = FindFileIn(folders, name);
    ProviderFamiliesRead read = path.empty() ? ProviderFamiliesRead{ProviderFamilies(), _("there is no such file")}
                                             : ReadProviderFamilies(path);
    if (!read.problem.empty())
        m_logPane->AppendText(wxString::Format(_("Can't read the mailbox providers' families %s: %s. The hosts of "
                                                 "each domain count apart.\n"),
                                               path.empty() ? wxString(name) : path, read.problem));
    return m_providerFamilies.emplace(std::move(read.families));
}

void MyFrame::OnClearMessage(wxCommandEvent&) {
    m_draft = ReportDraft();
    SetStatusText(wxString(), 0);  // it named the source of the message gone
    {
        PaneEditScope editing(m_message);
        m_message->ClearAll();
    }
    UpdateMessageHint();
    SetNextStep(NextStep::PasteMessage);
}

void MyFrame::OnOpenImapFolder(wxCommandEvent&) { m_imapOpening.Start(); }

void MyFrame::ImapFolderListed(Mailbox mailbox) { ShowMailbox(MailboxOpening{std::move(mailbox), wxString()}); }

void MyFrame::ImapOpeningStatus(const wxString& text) { SetStatusText(text, 0); }
