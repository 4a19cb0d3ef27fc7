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

// The name for a session with server, for a machine called machineName:
// that name when it is fully qualified, else its canonical name when that
// is, else the address of the route to the server. Every lookup is bounded
// by the deadline and ended by cancel; one that fails or ends early leaves
// the address literal, silently.
wxString HeloNameFor(const wxString& machineName, const wxString& server, uint16_t port,
                     SteadyClock::time_point deadline, const CancelFlag& cancel);

// The same for this machine, by the name the system gives it.
wxString HeloNameToward(const wxString& server, uint16_t port, SteadyClock::time_point deadline,
                        const CancelFlag& cancel);
