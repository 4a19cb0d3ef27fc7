#include "core/app/ConfigDir.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString UserConfigDirectory(const wxString& appName) {
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return ConfigFilePath(paths.GetUserConfigDir(), appName);
}

wxString ConfigFilePath(const wxString& configDir, const wxString& fileName) {
    return configDir + wxFileName::GetPathSeparator() + fileName;
}
