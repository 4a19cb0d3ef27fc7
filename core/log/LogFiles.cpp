#include "core/log/LogFiles.h"

#include "core/config/FileOnDisk.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

RegularFile OpenLogFile(const wxString& dir, const wxString& name, int flags) {
    if (!IsBareFileName(name))
        return {};
    return OpenRegularFile(LogFileDisplayPath(dir, name), flags);
}

}  // namespace

wxString LogFileDisplayPath(const wxString& dir, const wxString& name) {
    return dir + wxFileName::GetPathSeparator() + name;
}

bool IsBareFileName(const wxString& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(wxFileName::GetPathSeparators()) == wxString::npos;
}

bool CanOpenLogFile(const wxString& dir, const wxString& name) {
    return OpenLogFile(dir, name, O_RDWR).IsOpen();
}

LogAppendOutcome AppendToLogFile(const wxString& dir, const wxString& name, const wxString& text) {
    // A plain descriptor, written unbuffered: a full disk shows in the write
    // itself, and the file is closed once whatever the close says.
    RegularFile log = OpenLogFile(dir, name, O_WRONLY | O_APPEND | O_CREAT);
    if (!log.IsOpen())
        return {LogAppendResult::NotOpened, wxString()};
    struct stat before {};
    const bool sized = ::fstat(log.file.Get(), &before) == 0;
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (!WriteAllBytes(log.file.Get(), bytes.data(), bytes.length())) {
        const wxString reason = wxSysErrorMsgStr(errno);
        // What a failed write left behind is cut off, so that half a line
        // does not run into the next one.
        [[maybe_unused]] const bool cut = sized && ::ftruncate(log.file.Get(), before.st_size) == 0;
        return {LogAppendResult::NotWritten, reason};
    }
    if (!log.file.Close())
        return {LogAppendResult::NotWritten, wxSysErrorMsgStr(errno)};
    return {};
}

bool EmptyLogFile(const wxString& dir, const wxString& name) {
    RegularFile log = OpenLogFile(dir, name, O_WRONLY | O_TRUNC);
    return log.IsOpen() && log.file.Close();
}

std::optional<wxULongLong> LogFileSize(const wxString& dir, const wxString& name) {
    if (!IsBareFileName(name) || !wxFileName::FileExists(LogFileDisplayPath(dir, name)))
        return std::nullopt;
    wxLogNull quiet;
    const wxULongLong size = wxFileName::GetSize(LogFileDisplayPath(dir, name));
    if (size == wxInvalidSize)
        return std::nullopt;
    return size;
}
