// The program's version, shown in titles, the X-Mailer header and the
// About box, and compared by the version check; and what this build is.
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

// The day this program was built (local time).
struct BuildDay {
    int year;
    int month;  // 1 to 12
    int day;
};
BuildDay BuildDate();

// The build day as "Dec 5 2026" (the version output of the command line).
wxString BuildDateText();
// The build day as "December 5, 2026" (the About box).
wxString LongBuildDateText();
// A day in that long form: English month name, day without leading zero.
wxString LongDateText(const BuildDay& date);

// True unless this is a debug build.
bool IsReleaseBuild();
