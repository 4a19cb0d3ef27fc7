// Opening, reading and replacing files safely. Only regular files are
// opened: a named pipe would hold open() until some other program opened
// its other end, and a device may act on being opened. A file kept as a symbolic
// link (dotfiles kept in a repository) stays a link: the file it points to
// gets the new content. A replacement is atomic: the content goes into a
// temporary file beside the target, which then takes the target's place, so
// a crash or a full disk leaves either the old file or the new one.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

// Closes a descriptor on every path out of a scope.
class FdScope {
public:
    explicit FdScope(int fd) : m_fd(fd) {}
    FdScope(FdScope&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    ~FdScope() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FdScope(const FdScope&) = delete;
    FdScope& operator=(const FdScope&) = delete;
    int Get() const { return m_fd; }
    // Closes now, so that a failing close counts as a failed write.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

struct RegularFile {
    FdScope file{-1};      // open when the path is a regular file
    bool missing = false;  // there is no file (a dangling link included)
    // Why an existing path is not opened (a folder, a pipe, a device, no
    // permission); empty when it was opened or is missing.
    wxString problem;

    bool IsOpen() const { return file.Get() >= 0; }
};

// Opens path with the open(2) flags (O_RDONLY, O_WRONLY | O_APPEND |
// O_CREAT, ...) only when it is, or with O_CREAT becomes, a regular file.
// Never blocks on a named pipe and never opens a device.
RegularFile OpenRegularFile(const wxString& path, int flags);

// Writes all of bytes; false, with errno set, when the system refuses part.
bool WriteAllBytes(int fd, const char* bytes, size_t size);

struct FileBytes {
    std::string bytes;
    bool missing = false;  // there is no file (a dangling link included)
    // Why an existing path cannot be read as a file (a folder, a device, no
    // permission); empty when it was read or is missing.
    wxString problem;
};

// Never blocks on a named pipe and never reads a device. A file of more than
// maxBytes is refused (its problem says so) without reading it whole.
FileBytes ReadFileBytes(const wxString& path, size_t maxBytes = std::numeric_limits<size_t>::max());

// The file a chain of symbolic links ends at; path itself when it is none.
wxString ResolveLinks(const wxString& path);

struct FileWriteError {
    wxString path;    // the file that could not be written (a link's target)
    wxString reason;  // the system's words for it
};

// Replaces the content of the file path leads to with bytes. The target
// keeps its permissions; a new one gets the usual ones for new files. On
// failure the old content stays and no temporary file is left behind.
std::optional<FileWriteError> ReplaceFileContents(const wxString& path, const std::string& bytes);
