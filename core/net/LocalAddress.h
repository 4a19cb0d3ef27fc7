// The address this machine uses to reach a server: what a mail client
// names itself by when the machine has no fully qualified name.
#pragma once

#include "core/net/Waiting.h"

#include <wx/string.h>

#include <cstdint>

// The dotted local IPv4 address of the route to host; empty when the host
// cannot be looked up or reached before the deadline. Sends nothing.
wxString LocalAddressToward(const wxString& host, uint16_t port, SteadyClock::time_point deadline,
                            const CancelFlag& cancel);
