// Name lookup of an SMTP server: the first IPv4 address of a host name or
// a dotted address, bounded by a deadline.
#pragma once

#include "core/smtp/SocketError.h"
#include "core/smtp/Waiting.h"

#include <netinet/in.h>

// On success fills `address` (port left 0) and returns no error. A lookup
// still running at the deadline ends with ETIMEDOUT.
SocketError LookUpIPv4(const wxString& host, SteadyClock::time_point deadline,
                       const KeepAlive& keepAlive, sockaddr_in& address);
