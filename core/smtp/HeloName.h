// The name the program gives in EHLO. Servers refuse a bare host name
// ("vm"): they want a fully qualified name or, failing one, the address
// the connection comes from as an address literal ("[192.0.2.1]").
#pragma once

#include "core/net/Waiting.h"

#include <wx/string.h>

#include <cstdint>

// The choice itself: fullHostName when it is fully qualified, otherwise
// the local address in brackets ("[127.0.0.1]" when that is unknown too).
wxString ChooseHeloName(const wxString& fullHostName, const wxString& localAddress);

// The name for a session with server: looks up this machine's full name,
// and the route to the server when the name is not fully qualified.
wxString HeloNameToward(const wxString& server, uint16_t port, SteadyClock::time_point deadline,
                        const CancelFlag& cancel);
