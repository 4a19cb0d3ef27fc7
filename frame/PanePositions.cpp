/*
 * Spreads one colour slot per character over the UTF-8 bytes that character takes in a pane; slots
 * must hold an entry for every character of text.
 */
#include "frame/PanePositions.h"

#include <algorithm>

std::string StyleBytesOf(std::wstring_view text, const std::vector<ColorSlot>& slots) {
    std::string styles;
    // Room for the worst case, four bytes per non-ASCII character: "aé" gets 5, fills 3, and the
    // final resize drops the rest.
    styles.resize(text.size() + 3 * std::count_if(text.begin(), text.end(), [](wchar_t c) { return c >= 0x80; }));
    char* out = styles.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const char style = static_cast<char>(slots[i]);
        *out++ = style;
        for (int n = Utf8Length(text[i]); n > 1; --n)
            *out++ = style;
    }
    styles.resize(out - styles.data());
    return styles;
}
