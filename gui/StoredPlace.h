// Windows that reopen where the user left them.
#pragma once

#include "core/app/FrameRect.h"

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// A stored rectangle fitted to the work area of the display its centre lies
// on, else of the primary display (that monitor is gone), at least
// `minimum` in size: the numbers may come from another screen or by hand.
FrameRect FitToDisplay(const FrameRect& stored, const wxSize& minimum);

// A window manager places a new window itself unless the position the
// program asks for reaches it with the window. wxGTK shows a top-level
// window only once the window manager has told it the size of the frame
// around it, and by then the position set before Show() has been dropped:
// the window opened wherever the window manager chose, and that place was
// what got stored at exit. From this call on, each time the window is
// shown it asks the window manager again for the position it was given.
void KeepPlaceWhenShown(wxTopLevelWindow& window);
