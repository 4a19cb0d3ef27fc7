// The program's version, shown in titles, the X-Mailer header and the
// About box, and compared by the version check.
#pragma once

#include <wx/string.h>

#include <cstdint>

extern const int32_t g_versionMajor;
extern const int32_t g_versionMinor;
extern const int32_t g_versionBuild;

struct ProgramVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
};

// g_versionMajor, g_versionMinor, g_versionBuild.
ProgramVersion OwnProgramVersion();

// The day this build was compiled, as "Dec 15 2026".
wxString BuildDateText();
