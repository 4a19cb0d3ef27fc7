// While a network job runs: the hourglass, the progress window with its
// Cancel, and no input to any other window, so that nothing the job
// depends on changes under it and no second job starts. Everything comes
// back when the scope ends.
#pragma once

#include "gui/MyProgressWindow.h"

#include <wx/utils.h>

#include <functional>

class ProgressScope {
public:
    ProgressScope(wxWindow* parent, const ProgressTexts& texts, std::function<void()> cancel);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    MyProgressWindow* Window() const { return m_window; }

private:
    wxBusyCursor m_hourglass;
    MyProgressWindow* m_window;
    wxWindowDisabler m_noInput;
};
