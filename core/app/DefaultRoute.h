// Whether this machine has an IPv4 default route, read from the kernel's
// routing table (/proc/net/route). The start-up registry check needs one.
#pragma once

#include <wx/string.h>

bool HasDefaultRoute();
// The same test on the text of a routing table in /proc/net/route form.
bool RouteTableHasDefault(const wxString& table);
