// The files later starts hand over, on their way to the main window. One
// that comes while the window takes no input (a report on its way, a large
// file being read, a modal dialog open) is held until the window takes
// input again, checked whenever the program falls idle: opened at once, it
// would change the message under the running job, whose end would then
// reset the new message's report.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <optional>
#include <vector>

class HandedFiles : public wxModalDialogHook {
public:
    // takesInput: whether the main window takes input now; open: shows a file in it.
    HandedFiles(std::function<bool()> takesInput, std::function<void(const wxString& path)> open);
    ~HandedFiles() override;
    HandedFiles(const HandedFiles&) = delete;
    HandedFiles& operator=(const HandedFiles&) = delete;

    // Opens path now, or holds it; of several held, the last one handed
    // over is the one opened, as each file opened replaces the one before.
    void Take(const wxString& path);
    // Opens the file held, once the window takes input.
    void OpenHeld();
    bool IsHolding() const { return m_held.has_value(); }

protected:
    // Message boxes leave the main window enabled: they are kept track of here.
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    bool MayOpen();

    std::function<bool()> m_takesInput;
    std::function<void(const wxString& path)> m_open;
    std::optional<wxString> m_held;
    // The modal dialogs open. Held weakly: a hook registered later may end
    // a dialog's turn before this one hears of its end (as the window tests'
    // hooks do), and a dialog gone is no longer open.
    std::vector<wxWeakRef<wxDialog>> m_modalDialogs;
};
