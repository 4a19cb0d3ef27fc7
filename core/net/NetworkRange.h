// The range of addresses one network holds, as registries write it: an
// inetnum's "192.0.2.0 - 192.0.2.255", a NetRange, an RDAP network's
// startAddress and endAddress, or a CIDR block. One lookup names the desk
// of every address in it, so lookups of many addresses ask each network once.
#pragma once

#include "core/net/IpAddress.h"

#include <wx/string.h>

#include <optional>

struct NetworkRange {
    IpAddress first;
    IpAddress last;

    // True when address lies between first and last (never across families).
    bool Contains(const IpAddress& address) const;
    // Whether it holds fewer addresses than other.
    bool IsNarrowerThan(const NetworkRange& other) const;
    // "first - last", as a WhoIs answer writes it.
    wxString ToString() const;
    bool operator==(const NetworkRange& other) const { return first == other.first && last == other.last; }
};

// A range from first to last; none when they are of different families or
// last comes before first.
std::optional<NetworkRange> RangeBetween(const IpAddress& first, const IpAddress& last);
// "a - b" (blanks around the dash optional), "a/length", or one address.
// An IPv4 block may leave out its trailing zero bytes, as LACNIC writes
// them ("200.160/20" is 200.160.0.0/20).
std::optional<NetworkRange> ParseNetworkRange(const wxString& text);
