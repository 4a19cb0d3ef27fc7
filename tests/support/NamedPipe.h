// A named pipe (FIFO) that no program opens: open() of it waits for the
// other end, so code that opens it unasked is held there. The tests look
// for that hold with a bound, and then free the held thread by opening
// the pipe's ends themselves, so that a test that fails still ends.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <functional>

class NamedPipe {
public:
    explicit NamedPipe(const wxString& path);
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool Made() const { return m_made; }
    const wxString& Path() const { return m_path; }

    // Runs work on a thread of its own; true when it ends within bound.
    // When it does not, the pipe's ends are opened (and the writing end
    // closed again) so that an open held on the pipe returns, and the
    // thread is then waited for.
    bool FinishesWithin(std::chrono::milliseconds bound, const std::function<void()>& work) const;

private:
    wxString m_path;
    bool m_made = false;
};
