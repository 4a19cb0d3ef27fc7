// The address typed into the WhoIs window: parsed by the classic inet_aton
// rules and checked against the ranges that never name a sender on the
// Internet.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>

// The address in host byte order. One to four dot-separated parts, each
// decimal, octal with a leading 0 or hexadecimal with 0x: "127.1" is
// 127.0.0.1, "010.1.1.1" is 8.1.1.1. The last part fills the bytes the
// earlier ones leave. Nothing else may stand in the text (no blanks), and
// 255.255.255.255 is refused like the classic parser's failure value.
std::optional<uint32_t> ParseIpv4(const wxString& text);

// The text appended to the typed address when the address lies in the
// loopback, private, link-local or multicast range; nothing otherwise.
std::optional<wxString> RefusedRangeText(uint32_t address);
