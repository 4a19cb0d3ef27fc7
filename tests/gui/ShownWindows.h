// The windows the tests look for among the shown top-level windows (the
// progress window of a running job, a batch window), found without running
// any event, so nothing a job posts arrives meanwhile.
#pragma once

#include "gui/MyProgressWindow.h"

#include <wx/toplevel.h>

template <class Window>
Window* ShownTopWindow() {
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* window = dynamic_cast<Window*>(top); window && window->IsShown())
            return window;
    return nullptr;
}

inline MyProgressWindow* ShownProgressWindow() { return ShownTopWindow<MyProgressWindow>(); }

// Presses the window's Cancel as a click does.
inline void PressProgressCancel(MyProgressWindow& progress) {
    wxWindow* cancel = progress.FindWindow(wxID_CANCEL);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
}
