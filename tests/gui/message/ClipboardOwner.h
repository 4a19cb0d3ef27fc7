// Another program holding the clipboard, as users fill it: xclip offering
// the given bytes under one target only, for as long as the object lives.
#pragma once

#include <string>

#include <sys/types.h>

class ClipboardOwner {
public:
    // target: "UTF8_STRING" (xclip's default) or "STRING" (Latin-1).
    ClipboardOwner(const std::string& bytes, const std::string& target);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // True once xclip holds the clipboard and offers its one target (and
    // nothing else); waits a bounded time for it.
    bool Ready() const;

private:
    std::string m_target;
    std::string m_file;
    pid_t m_pid = -1;
};
