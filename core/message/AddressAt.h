// The address a click in the message pane means: a double-click selects
// the whole IP address or e-mail address under it, not one label of it.
#pragma once

#include "core/message/MessagePatterns.h"

#include <cstdint>
#include <optional>
#include <string_view>

enum class AddressKind : uint8_t { Ip, Email };

struct AddressHit {
    TextHit span;
    AddressKind kind = AddressKind::Ip;
};

// The whole address that the character at `pos` belongs to: an IP address
// (without brackets or "IPv6:" tag; see IpAddressAround) or an e-mail
// address as the pane colours it; nothing elsewhere, where the toolkit's
// own word selection is right.
std::optional<AddressHit> AddressAround(std::wstring_view text, size_t pos);
