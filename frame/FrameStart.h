// What the program hands its main window once the configuration is read:
// everything the window shows or starts with, in one value.
#pragma once

#include "core/app/FrameRect.h"
#include "frame/ComposerLists.h"

#include <wx/string.h>

struct FrameStart {
    struct Version {
        int major = 0;
        int minor = 0;
        int build = 0;
    };
    // Its numbers fill the fields of the window's title.
    Version version;
    ComposerLists lists;
    // Where the window opens, as stored; fitted to the display.
    FrameRect place;
    // The report log's first line and the log pane's.
    wxString logBanner;
    wxString paneStart;
    // The message file named on the command line; none when empty.
    wxString file;
    // The checks to run once the window stands: the registry check first,
    // then the version check.
    bool checkRegistry = false;
    bool checkVersion = false;
};
