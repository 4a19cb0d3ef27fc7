/*
 * Scans the whole text once per pattern and collects the hits as coloured spans; a separate step
 * turns hits into records that carry line numbers.
 */
#include "core/message/MessageColoring.h"

#include <algorithm>

MessageColoring ComputeMessageColoring(std::wstring_view text) {
    MessageColoring coloring;
    auto paint = [&](const MessagePattern& pattern, ColorSlot slot) {
        for (const TextHit& hit : pattern.FindAll(text))
            coloring.spans.push_back({hit.pos, hit.len, slot});
    };
    // Spans come out grouped by pattern, so their positions ascend within one colour but not
    // across the list.
    paint(MessagePattern::Plain("unknown"), ColorSlot::Unknown);
    paint(MessagePattern::Plain("Received: from"), ColorSlot::Received);
    paint(MessagePattern::EmailAddress(), ColorSlot::Email);
    paint(MessagePattern::Url(), ColorSlot::Url);
    paint(MessagePattern::BracketedIp(), ColorSlot::BracketedIp);
    return coloring;
}

std::vector<ColorMatch> ToColorMatches(std::wstring_view text, const std::vector<TextHit>& hits) {
    std::vector<ColorMatch> matches;
    matches.reserve(hits.size());
    size_t counted = 0;  // line ends before this position are in `line`
    int32_t line = 0;
    for (const TextHit& hit : hits) {
        line += static_cast<int32_t>(std::count(text.begin() + counted, text.begin() + hit.pos, L'\n'));
        counted = hit.pos;
        matches.push_back({line, static_cast<int32_t>(hit.pos), static_cast<int32_t>(hit.len)});
    }
    return matches;
}
