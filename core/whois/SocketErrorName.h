// The names the WhoIs window shows for a failed connection or read, in the
// classic socket library's words (trailing blanks included).
#pragma once

#include "core/net/SocketError.h"

#include <wx/string.h>

// "wxSOCKET_TIMEDOUT  " for a time-out, "wxSOCKET_NOHOST " for a failed
// name lookup, ...; empty for no error and for a cancelled wait.
wxString SocketErrorName(const SocketError& error);
