#include "core/config/FileOnDisk.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

wxString ErrnoText(int code) { return wxSysErrorMsgStr(code); }

// Linux allows this many links in one path.
constexpr int kMaxLinks = 40;

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// What keeps a path that exists from being opened as a file; empty for a
// regular file.
wxString NotRegularProblem(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return _("it is a folder");
    if (!S_ISREG(info.st_mode))
        return _("it is not a regular file");
    return wxString();
}

wxString TooLargeText(size_t maxBytes) {
    return wxString::Format(_("it is larger than %s"),
                            wxFileName::GetHumanReadableSize(wxULongLong(maxBytes), wxString(), 0, wxSIZE_CONV_IEC));
}

}  // namespace

RegularFile OpenRegularFile(const wxString& path, int flags) {
    RegularFile result;
    const auto fail = [&result](int code) {
        if (code == ENOENT)
            result.missing = true;
        else
            result.problem = ErrnoText(code);
        return std::move(result);
    };
    // Looked at before it is opened, so that a pipe or a device is never
    // opened at all; what was opened is looked at again, since the path may
    // have been changed in between (where O_NONBLOCK keeps a pipe from
    // holding the open).
    struct stat info {};
    if (::stat(path.fn_str(), &info) == 0) {
        result.problem = NotRegularProblem(info);
        if (!result.problem.empty())
            return result;
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        return fail(errno);
    }
    FdScope file(::open(path.fn_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        return fail(errno);
    if (::fstat(file.Get(), &info) != 0)
        return fail(errno);
    result.problem = NotRegularProblem(info);
    if (!result.problem.empty())
        return result;
    // A regular file ignores O_NONBLOCK; it is taken off all the same, so
    // that nothing later depends on it.
    const int status = ::fcntl(file.Get(), F_GETFL);
    if (status == -1 || ::fcntl(file.Get(), F_SETFL, status & ~O_NONBLOCK) == -1)
        return fail(errno);
    return {std::move(file), false, wxString()};
}

bool WriteAllBytes(int fd, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

FileBytes ReadFileBytes(const wxString& path, size_t maxBytes) {
    FileBytes result;
    RegularFile opened = OpenRegularFile(path, O_RDONLY);
    if (!opened.IsOpen()) {
        result.missing = opened.missing;
        result.problem = opened.problem;
        return result;
    }
    const FdScope& file = opened.file;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        result.problem = ErrnoText(errno);
        return result;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.problem = TooLargeText(maxBytes);
        return result;
    }
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.problem = ErrnoText(errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            return result;
        // The size checked above may have grown since.
        if (static_cast<size_t>(n) > maxBytes - result.bytes.size()) {
            result.problem = TooLargeText(maxBytes);
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
}

wxString ResolveLinks(const wxString& path) {
    wxString current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.fn_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.fn_str(), target, sizeof target - 1);
        if (length < 0)
            return current;
        target[length] = '\0';
        const wxString next(target, *wxConvFileName);
        const wxString folder = wxFileName(current).GetPath();  // a relative link starts from here
        current = wxFileName(next).IsAbsolute() || folder.empty()
                      ? next
                      : folder + wxFileName::GetPathSeparator() + next;
    }
    return current;  // a loop: writing there fails and says so
}

std::optional<FileWriteError> ReplaceFileContents(const wxString& path, const std::string& bytes) {
    const wxString target = ResolveLinks(path);
    const auto failure = [&target](int code) { return FileWriteError{target, ErrnoText(code)}; };

    mode_t mode = NewFileMode();
    struct stat info {};
    if (::stat(target.fn_str(), &info) == 0)
        mode = info.st_mode & 07777;
    else if (errno != ENOENT)
        return failure(errno);

    std::string temporary = (target + ".XXXXXX").fn_str().data();
    FdScope file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0)
        return failure(errno);
    int code = 0;
    if (::fchmod(file.Get(), mode) != 0 || !WriteAllBytes(file.Get(), bytes.data(), bytes.size()) ||
        ::fsync(file.Get()) != 0)
        code = errno;
    if (!file.Close() && code == 0)
        code = errno;
    if (code == 0 && ::rename(temporary.c_str(), target.fn_str()) != 0)
        code = errno;
    if (code == 0)
        return std::nullopt;
    ::unlink(temporary.c_str());
    return failure(code);
}
