#include "app/BackgroundTask.h"

void BackgroundTask::Start(Job job) {
    Stop();
    m_cancel = std::make_shared<CancelFlag>();
    m_running = true;
    const unsigned generation = ++m_generation;
    // Calls of a job that was cancelled or replaced are dropped on arrival;
    // the owner deletes calls still queued when it is destroyed.
    Post post = [this, generation](GuiCall call) {
        m_owner.CallAfter([this, generation, call = std::move(call)] {
            if (generation == m_generation)
                call();
        });
    };
    m_thread = std::thread([this, job = std::move(job), post, cancel = m_cancel, generation] {
        GuiCall finish = job(*cancel, post);
        m_owner.CallAfter([this, generation, finish = std::move(finish)] {
            if (generation != m_generation)
                return;
            m_running = false;
            if (finish)
                finish();
        });
    });
}

void BackgroundTask::Cancel() {
    if (m_cancel)
        m_cancel->Cancel();
    ++m_generation;
    m_running = false;
}

void BackgroundTask::Stop() {
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
}
