#include "core/app/Version.h"

const int32_t g_versionMajor = 0;
const int32_t g_versionMinor = 7;
const int32_t g_versionBuild = 19;

wxString BuildDateText() {
    // The compiler pads a one-digit day with a blank ("Dec  5 2026").
    wxString date(__DATE__);
    date.Replace("  ", " ");
    return date;
}
