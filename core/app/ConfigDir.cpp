#include "core/app/ConfigDir.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <climits>
#include <cstdlib>

namespace {

// The XDG base directory rules: $XDG_CONFIG_HOME when it holds an absolute
// path, else ~/.config. A relative value is ignored rather than resolved
// against whatever folder the program happens to start in.
wxString UserConfigBase() {
    wxString base;
    if (wxGetEnv("XDG_CONFIG_HOME", &base) && base.StartsWith("/"))
        return base;
    return ConfigFilePath(wxGetHomeDir(), ".config");
}

// The folder as the system resolves it; as far as it can be made out
// (absolute, dots gone) when it does not exist.
wxString RealFolder(const wxString& folder) {
    char resolved[PATH_MAX];
    if (realpath(folder.fn_str(), resolved))
        return wxString(resolved, *wxConvFileName);
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetPath();
}

}  // namespace

wxString UserConfigDirectory(const wxString& appName) { return ConfigFilePath(UserConfigBase(), appName); }

bool MakeConfigDirectory(const wxString& configDir) {
    if (wxFileName::DirExists(configDir))
        return true;
    // Missing parents are made too (an account without ~/.config), private
    // to the user as the XDG rules ask. A failure is the caller's to tell,
    // once.
    const wxLogNull quiet;
    return wxFileName::Mkdir(configDir, wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE,
                             wxPATH_MKDIR_FULL);
}

wxString ConfigFilePath(const wxString& configDir, const wxString& fileName) {
    return configDir + wxFileName::GetPathSeparator() + fileName;
}

bool LiesDirectlyIn(const wxString& folder, const wxString& path) {
    return RealFolder(wxFileName(path).GetPath()) == RealFolder(folder);
}
