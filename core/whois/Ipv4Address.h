// The address typed into the WhoIs window, checked against the ranges that
// never name a sender on the Internet.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>

// The text appended to the typed address when the address lies in the
// loopback, private, link-local or multicast range; nothing otherwise.
std::optional<wxString> RefusedRangeText(uint32_t address);
