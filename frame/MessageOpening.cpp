#include "frame/MessageOpening.h"

#include "core/config/FileOnDisk.h"
#include "core/message/MessageFile.h"
#include "core/message/PreparedMessage.h"
#include "gui/ProgramContext.h"
#include "gui/ProgressScope.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <sys/stat.h>

namespace {

// Files up to this size open at once, as fast as a paste of them.
constexpr size_t kOpenedAtOnceBytes = size_t{4} << 20;

}  // namespace

MessageOpening::MessageOpening(wxWindow& window, ProgramContext& program, Show show, Status status)
    : m_window(window), m_program(program), m_show(std::move(show)), m_status(std::move(status)), m_task(window) {}

MessageOpening::~MessageOpening() = default;

void MessageOpening::ChooseFile() {
    wxFileDialog chooser(&m_window, _("Open a message file"), m_folder, wxString(),
                         _("Mail messages (*.eml)|*.eml;*.EML|All files|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    // The chosen file's whole path: a path typed in the chooser (Ctrl+L)
    // may lie outside the folder the chooser shows.
    const wxString path = chooser.GetPath();
    m_folder = wxFileName(path).GetPath();
    Open(path);
}

void MessageOpening::Open(const wxString& path) {
    m_task.Cancel();
    m_scope.reset();
    const size_t limit = ReadMessageFileLimit(*m_program.GetConfig());
    struct stat info {};
    // A small file opens at once; a missing or odd one is explained at once.
    if (stat(path.fn_str(), &info) != 0 || static_cast<size_t>(info.st_size) <= kOpenedAtOnceBytes) {
        PreparedMessageFile file = PrepareMessageFile(path, limit, nullptr);
        ShowFile(path, file);
        return;
    }
    // A large one is read, decoded and coloured on a thread of its own,
    // while the window stands and repaints, with a Cancel that leaves the
    // pane as it was.
    const wxString name = wxFileName(path).GetFullName();
    m_scope = std::make_unique<ProgressScope>(
        &m_window,
        ProgressTexts{_("Opening a message file"), wxString::Format(_("Reading %s ..."), name),
                      _("Stop opening the file; the message pane stays as it is")},
        [this, name] { Cancel(name); });
    m_task.Start([this, path, limit](const CancelFlag& cancel, const BackgroundTask::Post&) {
        // Shared, not copied: the call is copied on its way to the window.
        auto file = std::make_shared<PreparedMessageFile>(PrepareMessageFile(path, limit, &cancel));
        return BackgroundTask::GuiCall([this, path, file] {
            m_scope.reset();
            ShowFile(path, *file);
        });
    });
}

void MessageOpening::Cancel(const wxString& name) {
    m_task.Cancel();
    m_scope.reset();
    m_status(wxString::Format(_("Opening %s cancelled: the message pane is unchanged"), name));
}

void MessageOpening::ShowFile(const wxString& path, PreparedMessageFile& file) {
    if (!file.message) {
        wxMessageBox(wxString::Format(_("Can't open the message file\n%s\n%s.\nThe message pane is unchanged."),
                                      path, file.problem),
                     _("Error"), wxOK | wxICON_ERROR, &m_window);
        return;
    }
    if (file.binary && wxMessageBox(wxString::Format(_("%s\nis no mail message: it holds binary data (NUL bytes or "
                                                       "control characters that no message holds).\n"
                                                       "Show it in the message pane anyway?"),
                                                     path),
                                    _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, &m_window) != wxYES)
        return;
    m_show(*file.message, wxString::Format(_("Opened message %s. "), wxFileName(path).GetFullName()));
}

ClipboardText MessageOpening::PasteText() {
    // The bound of a message file holds for a paste too.
    const size_t limit = ReadMessageFileLimit(*m_program.GetConfig());
    ClipboardText clipboard = ReadClipboardText(limit);
    if (clipboard.tooLarge)
        wxMessageBox(wxString::Format(_("Can't paste the clipboard's text:\n%s.\nThe message pane is unchanged."),
                                      TooLargeText(limit)),
                     _("Error"), wxOK | wxICON_ERROR, &m_window);
    else if (clipboard.tooSlow)
        wxMessageBox(wxString::Format(_("Can't paste the clipboard's text:\nthe program holding it did not send it "
                                        "all within %lld seconds.\nThe message pane is unchanged."),
                                      static_cast<long long>(kClipboardDeadline.count())),
                     _("Error"), wxOK | wxICON_ERROR, &m_window);
    else if (!clipboard.text)
        m_status(_("Nothing pasted: the clipboard holds no text"));
    return clipboard;
}
