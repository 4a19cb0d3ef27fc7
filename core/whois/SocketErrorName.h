// The names the WhoIs window shows for a failed connection or read, in the
// classic socket library's words (trailing blanks included).
#pragma once

#include "core/net/SocketError.h"
#include "core/net/TcpConnection.h"

#include <wx/string.h>

// "wxSOCKET_TIMEDOUT  " for a time-out, "wxSOCKET_NOHOST " for a failed
// name lookup, ...; empty for no error and for a cancelled wait.
wxString SocketErrorName(const SocketError& error);
// The name of a read or write that did not end with data: a time-out has
// one; the peer closing the connection is no error, nor is a cancel.
wxString SocketErrorName(TcpConnection::IoResult result);
