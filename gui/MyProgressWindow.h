// The window shown while a network job runs. Cancel (or Escape) asks the
// owner to stop the job; the owner closes the window.
#pragma once

#include "gui/MyBaseProgressWindow.h"

#include <functional>

struct ProgressTexts {
    wxString title;
    wxString what;       // the first line: what is being done
    wxString cancelTip;  // Cancel's tooltip: what cancelling leaves behind
};

class MyProgressWindow : public MyBaseProgressWindow {
public:
    MyProgressWindow(wxWindow* parent, const ProgressTexts& texts, std::function<void()> cancel);

    // The step the job is at, as the status bar shows it.
    void ShowStep(const wxString& text);

private:
    void OnCancelJob(wxCommandEvent& event) override;

    std::function<void()> m_cancelJob;
};
