// The About box's text: which program, which build, which toolkit, where
// its files are.
#pragma once

#include <wx/string.h>

struct AboutFacts {
    wxString appName;
    wxString buildDate;  // "December 5, 2026"
    int toolkitMajor = 0;
    int toolkitMinor = 0;
    int toolkitRelease = 0;
    bool unicode = true;
    bool sharedToolkit = true;  // the toolkit linked as shared libraries
    bool releaseBuild = true;
    wxString configDir;
};

// The facts of this build: its day, the toolkit release it is built with
// and how that is linked, debug or release.
AboutFacts ThisBuildFacts(const wxString& appName, const wxString& configDir);

wxString AboutText(const AboutFacts& facts);
wxString AboutCaption(const wxString& appName);
