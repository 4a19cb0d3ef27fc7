#include "gui/BackgroundTask.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class BackgroundTask::Link : public std::enable_shared_from_this<Link> {
public:
    explicit Link(wxEvtHandler* owner) : m_owner(owner) {}

    CancelFlag& Flag() { return m_cancel; }

    // From any thread: queues call to the owner, unless the job was left.
    void Deliver(GuiCall call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_owner)
            return;
        // A call still queued when the owner goes is deleted with it.
        m_owner->CallAfter([self = shared_from_this(), call = std::move(call)] {
            if (self->IsHeld())
                call();
        });
    }
    // The window's side lets go: nothing more reaches the owner.
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_owner = nullptr;
        m_cancel.Cancel();
    }
    bool IsHeld() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_owner != nullptr;
    }
    // The job's thread: the job has returned.
    void MarkEnded() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_endedSignal.notify_all();
    }
    void WaitForEnd(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_endedSignal.wait_for(lock, limit, [this] { return m_ended; });
    }

private:
    CancelFlag m_cancel;
    std::mutex m_mutex;
    std::condition_variable m_endedSignal;
    wxEvtHandler* m_owner;  // null once the window's side let go
    bool m_ended = false;
};

BackgroundTask::~BackgroundTask() {
    const std::shared_ptr<Link> link = m_link;
    Cancel();
    if (link)
        link->WaitForEnd(kJobEndWait);
}

void BackgroundTask::Start(Job job) {
    Cancel();
    auto link = std::make_shared<Link>(&m_owner);
    m_link = link;
    m_running = true;
    m_stopRequested = false;
    // The thread is never joined: it ends on its own, and its link tells
    // whether anything it posts is still wanted.
    std::thread([this, link, job = std::move(job)] {
        const Post post = [link](GuiCall call) { link->Deliver(std::move(call)); };
        const GuiCall finish = job(link->Flag(), post);
        // Runs only while this task still holds the link, so `this` is alive.
        post([this, finish] { Finish(finish); });
        link->MarkEnded();
    }).detach();
}

void BackgroundTask::Finish(const GuiCall& finish) {
    m_link.reset();
    m_running = false;
    m_stopRequested = false;
    if (finish)
        finish();
}

void BackgroundTask::Cancel() {
    Abandon();
    m_running = false;
    m_stopRequested = false;
}

void BackgroundTask::RequestStop() {
    if (!m_link)
        return;
    m_stopRequested = true;
    m_link->Flag().Cancel();
}

void BackgroundTask::Abandon() {
    if (m_link)
        m_link->Release();
    m_link.reset();
}
