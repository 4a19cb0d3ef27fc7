// Network waits run in short slices. Between two slices a wait looks at
// its cancel flag, so another thread (the window's, when the user presses
// Stop or Cancel, or closes the window) can end it at once.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>

using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kWaitSlice{50};

// Raised once by any thread; read by the thread that waits.
class CancelFlag {
public:
    void Cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
};

// The next slice to wait before the deadline: at most kWaitSlice, zero once
// the deadline has passed.
inline std::chrono::milliseconds NextWaitSlice(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left <= std::chrono::milliseconds::zero())
        return std::chrono::milliseconds::zero();
    return std::min(left, kWaitSlice);
}
