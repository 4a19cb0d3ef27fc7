// The range of the network a WhoIs answer describes for the address asked,
// so the contact it gives stands for every address of that network:
// RIPE's, APNIC's and AFRINIC's "inetnum:" and "inet6num:", ARIN's
// "NetRange:" and "CIDR:" (blocks separated by commas), LACNIC's and
// registro.br's "inetnum:" as a block ("198.51.100.0/22", "200.160/20"),
// JPNIC's "[Network Number]", KRNIC's "IPv4 Address :" (also in Korean,
// with its "(/20)" after the range) and rwhois's "network:IP-Network:".
// Of the ranges that hold the address, the narrowest: an answer lists the
// registry's allocation beside the network assigned from it.
#pragma once

#include "core/net/NetworkRange.h"

#include <optional>
#include <string_view>

std::optional<NetworkRange> ReadAnswerRange(std::wstring_view text, const IpAddress& address);

// Whether a range is narrow enough to be one network's: no wider than the
// blocks IANA gives the registries (an IPv4 /8, an IPv6 /12). A wider one
// is a registry's own space, or an answer's mistake that would name one
// desk for a large part of the Internet.
bool IsNetworkSized(const NetworkRange& range);
