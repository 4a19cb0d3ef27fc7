// The time lookups are paced by, and the waits for it: the steady clock
// and waits in slices that end at once when the cancel flag is raised,
// on a lookup's own thread. Tests put a clock of their own in its place.
#pragma once

#include "core/net/Waiting.h"

class PaceClock {
public:
    virtual ~PaceClock() = default;
    virtual SteadyClock::time_point Now() = 0;
    // Returns at until, or false as soon as cancel is raised.
    virtual bool WaitUntil(SteadyClock::time_point until, const CancelFlag& cancel) = 0;
};

// The steady clock, for the program.
PaceClock& SteadyPaceClock();
