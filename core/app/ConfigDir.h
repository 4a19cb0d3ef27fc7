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
