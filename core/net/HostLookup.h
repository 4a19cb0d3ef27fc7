// Name lookups: the first IPv4 address of a server, every address of a
// host, or the canonical name of a host, bounded by a deadline and ended by the cancel flag. They may
// run on several threads at once.
#pragma once

#include "core/net/IpAddress.h"
#include "core/net/SocketError.h"
#include "core/net/Waiting.h"

#include <wx/string.h>

#include <netinet/in.h>

#include <vector>

// On success fills `address` (port left 0) and returns no error. A lookup
// still running at the deadline ends with ETIMEDOUT.
SocketError LookUpIPv4(const wxString& host, SteadyClock::time_point deadline, const CancelFlag& cancel,
                       sockaddr_in& address);

// Every address of host, A and AAAA records (or the hosts file, or an
// address written as one), in the resolver's order, each once; on success
// fills `addresses`, never with none.
SocketError LookUpAddresses(const wxString& host, SteadyClock::time_point deadline, const CancelFlag& cancel,
                            std::vector<IpAddress>& addresses);

// The name the resolver gives as host's canonical one (from the hosts file
// or a CNAME), as gethostbyname() would; on success fills `name`.
SocketError LookUpCanonicalName(const wxString& host, SteadyClock::time_point deadline, const CancelFlag& cancel,
                                wxString& name);

// How many lookups given up at their deadline the resolver still works on.
// Each is freed once the resolver is done with it; until then a new lookup
// may wait for the resolver's threads.
size_t GivenUpLookupsRunning();
