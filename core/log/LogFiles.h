// Append-only log files in the configuration directory. Each text is
// written by opening the file, appending and closing it again, so nothing
// stays open between writes and a crash loses at most the text in hand.
#pragma once

#include <wx/string.h>

// Path shown to the user for a log file: the folder, a separator, the name.
wxString LogFileDisplayPath(const wxString& dir, const wxString& name);

// Log names are bare file names inside the folder. An empty name, "." or
// "..", or a name with a directory part is refused, so that a name typed
// or edited into the configuration file cannot point anywhere else.
bool IsBareFileName(const wxString& name);

// Appends text (as UTF-8, unchanged, no line end added) to the log file
// `name` in `dir`, creating it when missing. False when the name is not a
// bare file name or the file cannot be opened for appending.
bool AppendToLogFile(const wxString& dir, const wxString& name, const wxString& text);
