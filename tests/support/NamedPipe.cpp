#include "support/NamedPipe.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(const wxString& path) : m_path(path), m_made(::mkfifo(path.fn_str(), 0600) == 0) {}

NamedPipe::~NamedPipe() {
    if (m_made)
        ::unlink(m_path.fn_str());
}

bool NamedPipe::FinishesWithin(std::chrono::milliseconds bound, const std::function<void()>& work) const {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread worker([&] {
        work();
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ended.notify_all();
    });
    bool inTime = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        inTime = ended.wait_for(lock, bound, [&done] { return done; });
    }
    int reader = -1;
    if (!inTime) {
        // The reading end frees a held writer (and stays open until the
        // thread has ended, so its writes go somewhere); the writing end
        // frees a held reader, which then reads to the end at once.
        reader = ::open(m_path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = ::open(m_path.fn_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    worker.join();
    if (reader >= 0)
        ::close(reader);
    return inTime;
}
