/*
 * Searches from the selection's end or the insertion point, wrapping once.
 */
#include "core/message/FindText.h"

std::optional<TextRange> FindNextOccurrence(std::wstring_view text, std::wstring_view needle, TextRange selection,
                                            size_t insertionPoint) {
    if (needle.empty())
        return std::nullopt;
    const size_t start = selection.from == selection.to ? insertionPoint : selection.to;
    size_t found = text.find(needle, start);
    // This covers the whole text again, so a sole occurrence that is already selected is returned
    // once more.
    if (found == std::wstring_view::npos)
        found = text.find(needle);
    if (found == std::wstring_view::npos)
        return std::nullopt;
    return TextRange{found, found + needle.size()};
}
