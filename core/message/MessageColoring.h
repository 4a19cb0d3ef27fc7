// The colouring pass over a pasted message, as a computation: which ranges
// get which colour, in the order they are painted.
#pragma once

#include "core/message/MessagePatterns.h"
#include "core/message/SlotSpan.h"

#include <cstdint>
#include <string_view>
#include <vector>

// One highlighted match. line is the 0-based line of pos, counting '\n'.
struct ColorMatch {
    int32_t line = 0;
    int32_t pos = 0;
    int32_t len = 0;
    bool operator==(const ColorMatch& other) const {
        return line == other.line && pos == other.pos && len == other.len;
    }
};

// The colours of the message pane; Plain is the black-on-white text.
enum class ColorSlot : uint8_t { Plain, Unknown, Received, Email, Url, BracketedIp };

using ColorSpan = SlotSpan<ColorSlot>;

struct MessageColoring {
    // In painting order: where spans overlap, the later one wins.
    std::vector<ColorSpan> spans;
};

// The five colourings in their fixed order: "unknown", "Received: from",
// e-mail addresses, URLs, bracketed IP addresses.
MessageColoring ComputeMessageColoring(std::wstring_view text);

// Match records for hits in ascending order.
std::vector<ColorMatch> ToColorMatches(std::wstring_view text, const std::vector<TextHit>& hits);
