// Append-only log files in the configuration directory. Each text is
// written by opening the file, appending and closing it again, so nothing
// stays open between writes and a crash loses at most the text in hand.
#pragma once

#include <wx/longlong.h>
#include <wx/string.h>

#include <optional>

// The program's two logs: the report log (every line said with the mail
// server) and the IP log (one line per report).
enum class LogFileKind { Report, Ip };

// Path shown to the user for a log file: the folder, a separator, the name.
wxString LogFileDisplayPath(const wxString& dir, const wxString& name);

// Log names are bare file names inside the folder. An empty name, "." or
// "..", or a name with a directory part is refused, so that a name typed
// or edited into the configuration file cannot point anywhere else.
bool IsBareFileName(const wxString& name);

// True when `name` in `dir` is a bare file name of an existing regular file
// that opens for reading and writing. A folder, a named pipe or a device of
// that name does not count, and is never opened (a pipe would hold the
// open until another program opened its other end).
bool CanOpenLogFile(const wxString& dir, const wxString& name);

enum class LogAppendResult {
    Written,
    NotOpened,   // not a bare file name, not a regular file, or it cannot be opened for appending
    NotWritten,  // opened, but the text could not be stored (a full disk, say)
};

struct LogAppendOutcome {
    LogAppendResult result = LogAppendResult::Written;
    // The system's words for a text that was not written.
    wxString reason;

    bool Written() const { return result == LogAppendResult::Written; }
};

// Appends text (as UTF-8, unchanged, no line end added) to the log file
// `name` in `dir`, creating it when missing. A text that cannot be stored
// whole is taken back out, so a failed write leaves the file as it was.
LogAppendOutcome AppendToLogFile(const wxString& dir, const wxString& name, const wxString& text);

// Empties the existing log file `name` in `dir`. A missing file is not
// made, and a name that is not bare is refused: false then, and when the
// file cannot be opened for writing.
bool EmptyLogFile(const wxString& dir, const wxString& name);

// The length in bytes of the existing log file `name` in `dir`; nothing
// when there is no such file or the name is not bare.
std::optional<wxULongLong> LogFileSize(const wxString& dir, const wxString& name);
