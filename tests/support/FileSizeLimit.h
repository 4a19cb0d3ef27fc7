// Files of this process may not grow past a size while the object lives
// (RLIMIT_FSIZE): a write past it fails with EFBIG, part-way when it
// started below the limit. The signal the system sends with that failure
// is ignored meanwhile. This is how the tests make a regular file refuse a
// write without a full disk.
#pragma once

#include <csignal>
#include <cstddef>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool InForce() const { return m_inForce; }

private:
    rlimit m_before{};
    struct sigaction m_signalBefore {};
    bool m_inForce = false;
};
