// How a message reaches the message pane: a file (chosen, dropped or named
// on the command line) or the clipboard's text. A large file is read,
// decoded and coloured on a thread of its own behind a window with Cancel;
// what cannot be shown is explained in a message box and the pane keeps
// what it has.
#pragma once

#include "frame/ClipboardText.h"
#include "gui/BackgroundTask.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class ProgramContext;
class ProgressScope;
class wxWindow;
struct PreparedMessage;
struct PreparedMessageFile;

class MessageOpening {
public:
    // show: puts a message on the pane, status first in the status bar;
    // status: a text for the status bar's first field.
    using Show = std::function<void(PreparedMessage& message, const wxString& status)>;
    using Status = std::function<void(const wxString& text)>;

    MessageOpening(wxWindow& window, ProgramContext& program, Show show, Status status);
    ~MessageOpening();

    // The file chooser, opening where it opened last.
    void ChooseFile();
    // Where the choosers of messages and mailboxes open: the folder of the
    // file (or the folder) chosen last.
    const wxString& ChooserFolder() const { return m_folder; }
    void ChoseIn(const wxString& folder) { m_folder = folder; }
    // The file at path; the file given last is the one shown.
    void Open(const wxString& path);
    // The clipboard's text for a "Paste"; a clipboard without text or with
    // too much of it is told here.
    ClipboardText PasteText();

private:
    void ShowFile(const wxString& path, PreparedMessageFile& file);
    void Cancel(const wxString& name);

    wxWindow& m_window;
    ProgramContext& m_program;
    Show m_show;
    Status m_status;
    wxString m_folder;  // where the chooser last opened a message
    // While a large message file is read: the window with its Cancel.
    std::unique_ptr<ProgressScope> m_scope;
    // Last member: it goes first, while everything its calls touch exists.
    BackgroundTask m_task;
};
