// The two ways the program writes a moment: the clock text of banners and
// progress lines, and the time stamp of a report session (which also opens
// the IP log line and fills the report's "Date:" header).
#pragma once

#include <wx/datetime.h>

// "Dec 15,26  - 07:08:45 AM"
wxString LogClockText(const wxDateTime& when);
// "15/12/26 07:08:45 " (with its trailing blank)
wxString SessionTimeStamp(const wxDateTime& when);
