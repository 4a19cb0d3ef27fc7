// The address typed into the WhoIs window, checked against the ranges that
// never name a sender on the Internet.
#pragma once

#include "core/net/IpAddress.h"

#include <wx/string.h>

#include <optional>

// The text appended to the typed address when the address lies in a range
// no registry answers for: IPv4 loopback, private, link-local and
// multicast; IPv6 unspecified, loopback, link-local, unique local,
// multicast and documentation. Nothing otherwise.
std::optional<wxString> RefusedAddressText(const IpAddress& address);
