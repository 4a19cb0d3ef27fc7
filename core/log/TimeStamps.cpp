/*
 * Formats moments as text; two-digit years make 1926 and 2026 alike.
 */
#include "core/log/TimeStamps.h"

wxString LogClockText(const wxDateTime& when) { return when.Format("%b %d,%y  - %I:%M:%S %p"); }

wxString SessionTimeStamp(const wxDateTime& when) { return when.Format("%d/%m/%y %H:%M:%S "); }
