// Coloured ranges of a text: each span gives its characters a colour slot
// (an enum of one byte). Painted in order, a later span wins where spans
// overlap. The message pane and the WhoIs results each have their slots.
#pragma once

#include <algorithm>
#include <cstddef>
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

// The slot each character ends up with after all spans are painted; the
// rest keeps the slot of value 0, the plain text.
template <typename Slot>
std::vector<Slot> PaintSlots(const std::vector<SlotSpan<Slot>>& spans, size_t textLength) {
    std::vector<Slot> slots(textLength, Slot{});
    for (const SlotSpan<Slot>& span : spans) {
        const size_t end = std::min(span.pos + span.len, textLength);
        if (span.pos < end)
            std::fill(slots.begin() + span.pos, slots.begin() + end, span.slot);
    }
    return slots;
}
