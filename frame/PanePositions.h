// The panes (message, WhoIs results) count bytes of UTF-8; the program's text
// work counts characters. These convert between the two at the edge.
#pragma once

#include "core/message/MessageColoring.h"

#include <wx/stc/stc.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

inline int Utf8Length(wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Byte positions of character positions asked in ascending order: each
// step walks only the characters since the previous one.
class ByteCursor {
public:
    explicit ByteCursor(std::wstring_view text) : m_text(text) {}
    int ByteOf(size_t charPos) {
        if (charPos < m_char)
            m_char = m_byte = 0;
        for (; m_char < charPos && m_char < m_text.size(); ++m_char)
            m_byte += Utf8Length(m_text[m_char]);
        return static_cast<int>(m_byte);
    }

private:
    std::wstring_view m_text;
    size_t m_char = 0;
    size_t m_byte = 0;
};

// One style byte per byte of the text, from one colour slot per character
// (the slot's value is the style's number).
template <typename Slot>
std::string StyleBytesOf(std::wstring_view text, const std::vector<Slot>& slots) {
    static_assert(sizeof(Slot) == 1, "a slot is one style byte");
    std::string styles;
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

// Paints the pane's whole text, which is `text`, from spans in one styling
// call: a call per match costs far more than the matching on a large text.
// False, and nothing painted, when the pane shows another text.
template <typename Slot>
bool PaintPane(wxStyledTextCtrl* pane, std::wstring_view text, const std::vector<SlotSpan<Slot>>& spans) {
    std::string styles = StyleBytesOf(text, PaintSlots(spans, text.size()));
    if (styles.size() != static_cast<size_t>(pane->GetLength()))
        return false;
    pane->StartStyling(0);
    pane->SetStyleBytes(static_cast<int>(styles.size()), styles.data());
    return true;
}

// The pane's whole text, and character positions of its byte positions.
class PaneText {
public:
    explicit PaneText(wxStyledTextCtrl* pane) : m_pane(pane), m_text(pane->GetText()) {}
    std::wstring_view View() const { return std::wstring_view(m_text.wc_str(), m_text.length()); }
    size_t CharOf(int bytePos) const { return static_cast<size_t>(m_pane->CountCharacters(0, bytePos)); }

private:
    wxStyledTextCtrl* m_pane;
    wxString m_text;
};
