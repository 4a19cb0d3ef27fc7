// Network work off the GUI thread. A window that talks to a server (a
// report being sent, a WhoIs query, a download) keeps one BackgroundTask
// per kind of job. The job runs on a thread of its own, so the windows stay
// usable and repaint while it waits; what it reports comes back to the GUI
// thread as calls queued to the owning window, in the order posted.
//
// Stopping: Cancel() raises the job's cancel flag, which every network wait
// checks between slices of at most kWaitSlice (core/net/Waiting.h), and from
// then on nothing the old job posts is run. A new Start() cancels the
// running job and waits for its thread first, so the events of an old job
// are never taken for the new one's. Destroying the task does the same: a
// window that is closed during a job never receives a report.
#pragma once

#include "core/net/Waiting.h"

#include <wx/event.h>

#include <functional>
#include <memory>
#include <thread>

class BackgroundTask {
public:
    using GuiCall = std::function<void()>;
    // Queues a call to run on the GUI thread; usable from the job's thread.
    using Post = std::function<void(GuiCall)>;
    // The job: runs on its own thread, posts what the window must show as it
    // goes, and returns the call that finishes its work on the GUI thread.
    using Job = std::function<GuiCall(const CancelFlag& cancel, const Post& post)>;

    explicit BackgroundTask(wxEvtHandler& owner) : m_owner(owner) {}
    ~BackgroundTask() { Stop(); }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    void Start(Job job);
    // Asks the running job to stop and drops what it posts from now on;
    // returns at once. The job's finishing call does not run either.
    void Cancel();
    // True from Start until the job's finishing call has run (or Cancel).
    bool IsRunning() const { return m_running; }

private:
    // Cancels and waits for the job's thread to end.
    void Stop();

    wxEvtHandler& m_owner;
    std::thread m_thread;
    std::shared_ptr<CancelFlag> m_cancel;
    unsigned m_generation = 0;  // GUI thread only
    bool m_running = false;
};
