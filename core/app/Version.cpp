#include "core/app/Version.h"

// The numbers come from the project's version in CMakeLists.txt.
const int32_t g_versionMajor = VANTREL_VERSION_MAJOR;
const int32_t g_versionMinor = VANTREL_VERSION_MINOR;
const int32_t g_versionBuild = VANTREL_VERSION_BUILD;

ProgramVersion OwnProgramVersion() { return {g_versionMajor, g_versionMinor, g_versionBuild}; }

wxString BuildDateText() {
    // The compiler pads a one-digit day with a blank ("Dec  5 2026").
    wxString date(__DATE__);
    date.Replace("  ", " ");
    return date;
}
