// The panes (message, WhoIs results) count bytes of UTF-8; the program's text
// work counts characters. These convert between the two at the edge.
#pragma once

#include "core/message/MessageColoring.h"

#include <wx/stc/stc.h>

#include <string>
#include <string_view>
#include <vector>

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

// Paints the pane's whole text, which is `text`, from spans in one styling
// call: a call per match costs far more than the matching on a large text.
// The slot's value is the style's number. False, and nothing painted, when
// the pane shows another text.
template <typename Slot>
bool PaintPane(wxStyledTextCtrl* pane, std::wstring_view text, const std::vector<SlotSpan<Slot>>& spans) {
    std::string styles = PaintStyleBytes(text, spans);
    if (styles.size() != static_cast<size_t>(pane->GetLength()))
        return false;
    pane->StartStyling(0);
    pane->SetStyleBytes(static_cast<int>(styles.size()), styles.data());
    return true;
}

// The byte position of the character at charPos of text, which lies on
// `line`: counted from the line's start, so only that line is walked.
inline int BytePositionOnLine(wxStyledTextCtrl* pane, std::wstring_view text, size_t charPos, int line) {
    const size_t lineStart = charPos == 0 ? 0 : text.rfind(L'\n', charPos - 1) + 1;  // none: npos + 1 == 0
    int position = pane->PositionFromLine(line);
    for (size_t i = lineStart; i < charPos; ++i)
        position += Utf8Length(text[i]);
    return position;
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
