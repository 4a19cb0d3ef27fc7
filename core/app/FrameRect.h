// The main window's rectangle as stored and as it opens: the stored numbers
// come from a hand-editable file and from other screens (another scale
// factor, a monitor that is gone), so they are fitted to the display before
// the window uses them.
#pragma once

#include "core/prefs/Preferences.h"

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // Its centre, computed without overflow whatever the numbers are.
    int CentreX() const;
    int CentreY() const;

    bool operator==(const FrameRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// MainFrame/x, /y, /w and /h as they are.
FrameRect StoredFrameRect(const PrefTable& prefs);

// The rectangle to open the window with: at least the minimum size and at
// most the work area's size (the minimum wins on a display smaller than
// it), moved as little as needed to lie wholly inside the work area. A
// rectangle that fits is kept as it is, so the first run (10, 20, 0 x 0)
// opens at (10, 20) with the minimum size.
FrameRect FitFrameRect(const FrameRect& stored, const FrameRect& workArea, int minWidth, int minHeight);
