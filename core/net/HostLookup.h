// Name lookup of a server: the first IPv4 address of a host name or a
// dotted address, bounded by a deadline and ended by the cancel flag.
#pragma once

#include "core/net/SocketError.h"
#include "core/net/Waiting.h"

#include <netinet/in.h>

// On success fills `address` (port left 0) and returns no error. A lookup
// still running at the deadline ends with ETIMEDOUT.
SocketError LookUpIPv4(const wxString& host, SteadyClock::time_point deadline, const CancelFlag& cancel,
                       sockaddr_in& address);
