// IP addresses in a message, as mail servers write them:
//   ([a.b.c.d])  [a.b.c.d]  (a.b.c.d)     IPv4 in brackets, parentheses or both
//   [IPv6:2001:db8::1]  [2001:db8::1]  (2603:10b6:5:1a::28)
//   2002:a05:7300:5c08:b0:e5:8a5a:2c      IPv6 standing alone
// IPv6 in any of its text forms (full, compressed, IPv4-mapped). Each
// IPv4 byte is one of 0-9, 00-99, 000-199, 200-249, 250-255, as before.
// An IPv6 address standing alone counts where no letter, digit, ":" or "."
// joins it to other text, and where it could not be some other thing:
// at least three colons, or "::" and a group of two or more digits
// ("10:42:18" and "A::B" are no addresses). A bare IPv4 address is not
// coloured: version numbers and the like look the same.
#pragma once

#include "core/message/MessagePatterns.h"

#include <optional>
#include <string_view>
#include <vector>

// The first address at or after `from` (looking at text[from, end) only),
// with its brackets: the colouring's hit. Linear in the text.
std::optional<TextHit> FindIpAddress(std::wstring_view text, size_t from);

// The whole address that the character at `pos` belongs to, without
// brackets, "IPv6:" tag or a port: a dotted quad or an IPv6 address, bare
// or bracketed, standing whole (not part of a longer run of digits and
// dots or a word). What a double-click selects.
std::optional<TextHit> IpAddressAround(std::wstring_view text, size_t pos);

// Every whole address inside text[from, to), as IpAddressAround finds them.
std::vector<TextHit> IpAddressesWithin(std::wstring_view text, size_t from, size_t to);
