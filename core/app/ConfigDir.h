// Where the program keeps its files: the user's configuration directory in
// the XDG layout ($XDG_CONFIG_HOME, else ~/.config) plus the program's name.
#pragma once

#include <wx/string.h>

wxString UserConfigDirectory(const wxString& appName);
// Creates the configuration directory and any missing parents; true when
// it exists afterwards.
bool MakeConfigDirectory(const wxString& configDir);
// A file inside the configuration directory.
wxString ConfigFilePath(const wxString& configDir, const wxString& fileName);
// True when the file at path lies in folder itself, not in a folder below
// it. Both are compared as real paths: made absolute, "." and ".." and
// symbolic links resolved, with the platform's separator.
bool LiesDirectlyIn(const wxString& folder, const wxString& path);
