// The next-step highlight: the control the user should use next, drawn
// bold and red on the next idle cycle, the others plain. Its controls may
// live in other windows (the WhoIs window's); one that does not exist is
// skipped.
#pragma once

#include "gui/NextStep.h"

class NextStepHighlight {
public:
    void Set(NextStep step);
    NextStep Step() const { return m_step; }
    // Draws the highlight when it changed since it was last drawn.
    void DrawIfChanged();
    // Draws it at once, for a step taken before the next idle cycle comes.
    void Draw();

private:
    NextStep m_step = NextStep::PasteMessage;
    bool m_changed = true;
};
