// Where the program keeps its files: the user's configuration directory in
// the XDG layout ($XDG_CONFIG_HOME, else ~/.config) plus the program's name.
#pragma once

#include <wx/string.h>

wxString UserConfigDirectory(const wxString& appName);
// A file inside the configuration directory.
wxString ConfigFilePath(const wxString& configDir, const wxString& fileName);
