// Coloured ranges of a text: each span gives its characters a colour slot
// (an enum of one byte). Painted in order, a later span wins where spans
// overlap. The message pane and the WhoIs results each have their slots.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

template <typename Slot>
struct SlotSpan {
    size_t pos = 0;
    size_t len = 0;
    Slot slot{};
    bool operator==(const SlotSpan& other) const {
        return pos == other.pos && len == other.len && slot == other.slot;
    }
};

// Bytes of a character in UTF-8.
inline int Utf8Length(wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// The end of the run of ASCII characters from `from` on; eight at a time,
// as WhoIs answers and mail headers are mostly ASCII.
inline size_t AsciiRunEnd(std::wstring_view text, size_t from) {
    size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        uint32_t any = 0;
        for (size_t k = 0; k < 8; ++k)
            any |= static_cast<uint32_t>(text[i + k]);
        if (any >= 0x80)
            break;
    }
    while (i < text.size() && static_cast<uint32_t>(text[i]) < 0x80)
        ++i;
    return i;
}

// The slot of every byte of the text in UTF-8 (as the style bytes of a
// styled pane), after all spans are painted; bytes no span covers keep the
// slot of value 0, the plain text.
template <typename Slot>
std::string PaintStyleBytes(std::wstring_view text, const std::vector<SlotSpan<Slot>>& spans) {
    static_assert(sizeof(Slot) == 1, "a slot is one style byte");
    std::string slots(text.size(), '\0');  // a slot a character
    for (const SlotSpan<Slot>& span : spans) {
        const size_t end = std::min(span.pos + span.len, text.size());
        if (span.pos < end)
            std::fill(slots.begin() + span.pos, slots.begin() + end, static_cast<char>(span.slot));
    }
    // Runs of ASCII are copied whole; a wider character repeats its slot.
    size_t ascii = AsciiRunEnd(text, 0);
    if (ascii == text.size())
        return slots;  // a byte a character
    std::string styles;
    styles.reserve(text.size() + text.size() / 8);
    styles.append(slots, 0, ascii);
    while (ascii < text.size()) {
        styles.append(Utf8Length(text[ascii]), slots[ascii]);
        const size_t next = ascii + 1;
        ascii = AsciiRunEnd(text, next);
        styles.append(slots, next, ascii - next);
    }
    return styles;
}
