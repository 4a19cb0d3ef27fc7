// The find command's search in the message pane: forward from the
// selection, then once more from the top.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct TextRange {
    size_t from = 0;
    size_t to = 0;
    bool operator==(const TextRange& other) const { return from == other.from && to == other.to; }
};

// The next occurrence of needle (exact, case-sensitive) after the selection,
// or after the insertion point when nothing is selected; when there is none
// up to the end, the first one from the top. An empty needle finds nothing.
std::optional<TextRange> FindNextOccurrence(std::wstring_view text, std::wstring_view needle, TextRange selection,
                                            size_t insertionPoint);
