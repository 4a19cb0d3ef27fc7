// Network work off the window's thread. A window that talks to a server (a
// report being sent, a WhoIs query, a download) keeps one BackgroundTask
// per kind of job. The job runs on a thread of its own, so the windows stay
// usable and repaint while it waits; what it reports comes back to the
// window's thread as calls queued to the owning window, in the order posted.
//
// Stopping. Every network wait checks the job's cancel flag between slices
// of at most kWaitSlice (core/net/Waiting.h).
// - Cancel() raises the flag and drops whatever the job posts from then on,
//   its finishing call included: the window is done with the job.
// - RequestStop() raises the flag and lets the job finish: what the job
//   returns decides, so a report the server had accepted before the stop
//   stays accepted.
// The window's thread never waits for a job without a bound. A new Start()
// leaves the job before it to end on its own, and nothing it posts arrives;
// destroying the task cancels its job and waits at most kJobEndWait for it
// to notice. A job held in a call that no flag reaches (an open() that never
// returns) thus holds neither the next job nor the program's exit.
#pragma once

#include "core/net/Waiting.h"

#include <wx/event.h>

#include <chrono>
#include <functional>
#include <memory>

class BackgroundTask {
public:
    using GuiCall = std::function<void()>;
    // Queues a call to run on the window's thread; usable from the job's thread.
    using Post = std::function<void(GuiCall)>;
    // The job: runs on its own thread, posts what the window must show as it
    // goes, and returns the call that finishes its work on the window's thread.
    using Job = std::function<GuiCall(const CancelFlag& cancel, const Post& post)>;

    // The longest the window's thread waits for a cancelled job to end.
    static constexpr std::chrono::milliseconds kJobEndWait{1000};

    explicit BackgroundTask(wxEvtHandler& owner) : m_owner(owner) {}
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Starts job; a job still running is cancelled and left to end alone.
    void Start(Job job);
    // Asks the running job to stop and drops what it posts from now on;
    // returns at once. The job's finishing call does not run either.
    void Cancel();
    // Asks the running job to stop; its finishing call still runs, with
    // whatever the job made of the request.
    void RequestStop();
    // True from Start until the job's finishing call has run (or Cancel).
    bool IsRunning() const { return m_running; }
    // True between RequestStop and the job's finishing call.
    bool IsStopping() const { return m_running && m_stopRequested; }

private:
    // What the window's side and the job's thread share; it outlives both.
    class Link;

    // Leaves the running job to end alone: nothing it posts arrives.
    void Abandon();
    void Finish(const GuiCall& finish);

    wxEvtHandler& m_owner;
    std::shared_ptr<Link> m_link;  // the running job's
    bool m_running = false;
    bool m_stopRequested = false;
};
