// The progress window of a running job, as the window tests find and
// cancel it: found without running any event, so nothing the job posts
// arrives meanwhile.
#pragma once

#include "gui/MyProgressWindow.h"

#include <wx/toplevel.h>

inline MyProgressWindow* ShownProgressWindow() {
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<MyProgressWindow*>(top); progress && progress->IsShown())
            return progress;
    return nullptr;
}

// Presses the window's Cancel as a click does.
inline void PressProgressCancel(MyProgressWindow& progress) {
    wxWindow* cancel = progress.FindWindow(wxID_CANCEL);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
}
