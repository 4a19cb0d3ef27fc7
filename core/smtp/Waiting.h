// Network waits run in short slices. Between two slices the caller's
// keep-alive runs, so a window can repaint and show progress while the
// program waits for a server.
#pragma once

#include <chrono>
#include <functional>

using KeepAlive = std::function<void()>;
using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kWaitSlice{50};

// The next slice to wait before the deadline: at most kWaitSlice, zero once
// the deadline has passed.
inline std::chrono::milliseconds NextWaitSlice(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left <= std::chrono::milliseconds::zero())
        return std::chrono::milliseconds::zero();
    return std::min(left, kWaitSlice);
}
