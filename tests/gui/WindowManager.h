// A real window manager on the test display for one scope: windows then get
// a title bar and borders out of their size, as on a desktop. Openbox is
// started only when no window manager runs there yet, and stopped again.
#pragma once

#include <sys/types.h>

class ScopedWindowManager {
public:
    ScopedWindowManager();
    ~ScopedWindowManager();
    ScopedWindowManager(const ScopedWindowManager&) = delete;
    ScopedWindowManager& operator=(const ScopedWindowManager&) = delete;

    // True when a window manager manages the display.
    bool IsRunning() const;

private:
    pid_t m_openbox = -1;  // the one started here, if any
};
