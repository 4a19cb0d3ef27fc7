#include "WindowManager.h"

#include "GuiTest.h"

#include <X11/Xlib.h>

#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A window manager owns the screen's WM_Sn selection (ICCCM).
bool WindowManagerRuns() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    const bool owned = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
    XCloseDisplay(display);
    return owned;
}

}  // namespace

ScopedWindowManager::ScopedWindowManager() {
    if (WindowManagerRuns())
        return;
    m_openbox = fork();
    if (m_openbox == 0) {
        // It goes with the test program even if that crashes, so the next
        // tests meet the display as they expect it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    WaitFor(WindowManagerRuns, std::chrono::seconds(10));
}

ScopedWindowManager::~ScopedWindowManager() {
    if (m_openbox <= 0)
        return;
    kill(m_openbox, SIGTERM);
    waitpid(m_openbox, nullptr, 0);
    // Windows that outlive it are unmanaged again before the next test.
    WaitFor([] { return !WindowManagerRuns(); }, std::chrono::seconds(5));
}

bool ScopedWindowManager::IsRunning() const { return WindowManagerRuns(); }
