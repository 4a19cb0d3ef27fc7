#include "core/log/LogFiles.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <unistd.h>

namespace {

// Writes all of data; false (with the file's last error set) when the
// system refuses part of it.
bool WriteAll(wxFile& file, const char* data, size_t size) {
    while (size > 0) {
        const size_t written = file.Write(data, size);
        if (written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Cuts off what a failed write left behind, so that half a line does not
// run into the next one. False for a device, which cannot be cut.
bool TakeBack(const wxFile& file, wxFileOffset length) {
    return length != wxInvalidOffset && ftruncate(file.fd(), length) == 0;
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
    if (!IsBareFileName(name))
        return false;
    wxLogNull quiet;
    wxFile file;
    return file.Open(LogFileDisplayPath(dir, name), wxFile::read_write);
}

LogAppendOutcome AppendToLogFile(const wxString& dir, const wxString& name, const wxString& text) {
    if (!IsBareFileName(name))
        return {LogAppendResult::NotOpened, wxString()};
    wxLogNull quiet;  // the caller tells the user in its own words
    // A plain descriptor, written unbuffered: a full disk shows in the write
    // itself, and the file is closed once whatever the close says (the
    // toolkit's FILE* wrapper closes a second time after a failed close).
    wxFile file;
    if (!file.Open(LogFileDisplayPath(dir, name), wxFile::write_append))
        return {LogAppendResult::NotOpened, wxString()};
    const wxFileOffset before = file.Length();
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (!WriteAll(file, bytes.data(), bytes.length())) {
        const wxString reason = wxSysErrorMsgStr(file.GetLastError());
        TakeBack(file, before);
        return {LogAppendResult::NotWritten, reason};
    }
    if (!file.Close())
        return {LogAppendResult::NotWritten, wxSysErrorMsgStr(wxSysErrorCode())};
    return {};
}

bool EmptyLogFile(const wxString& dir, const wxString& name) {
    if (!IsBareFileName(name) || !wxFileName::FileExists(LogFileDisplayPath(dir, name)))
        return false;
    wxLogNull quiet;
    wxFile file;
    return file.Open(LogFileDisplayPath(dir, name), wxFile::write) && file.Close();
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
