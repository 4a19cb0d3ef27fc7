#include "core/text/VisibleText.h"

#include <glib.h>

bool IsHiddenCharacter(wxUniChar c) {
    const GUnicodeType type = g_unichar_type(static_cast<gunichar>(c.GetValue()));
    return type == G_UNICODE_CONTROL || type == G_UNICODE_FORMAT || type == G_UNICODE_LINE_SEPARATOR ||
           type == G_UNICODE_PARAGRAPH_SEPARATOR;
}

std::optional<wxUniChar> FirstHiddenCharacter(const wxString& text) {
    for (const wxUniChar c : text) {
        if (IsHiddenCharacter(c))
            return c;
    }
    return std::nullopt;
}

wxString CodePointName(wxUniChar c) { return wxString::Format("U+%04X", static_cast<unsigned>(c.GetValue())); }

void AppendVisible(std::wstring& out, wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    if (c == L'\t' || c == L'\n' || !IsHiddenCharacter(c))
        out += c;
    else if (code < 0x20)
        out += static_cast<wchar_t>(0x2400 + code);
    else if (code == 0x7F)
        out += L'\u2421';
    else
        out += ("<" + CodePointName(c) + ">").ToStdWstring();
}

wxString VisibleText(const wxString& text) {
    std::wstring out;
    out.reserve(text.length());
    for (const wxUniChar c : text)
        AppendVisible(out, static_cast<wchar_t>(c.GetValue()));
    return wxString(out);
}

wxString QuotedText(const wxString& text, size_t maxChars) {
    wxString shown;
    size_t count = 0;
    for (const wxUniChar c : text) {
        if (count++ == maxChars)
            return shown + "...";
        shown += IsHiddenCharacter(c) ? "<" + CodePointName(c) + ">" : wxString(c);
    }
    return shown;
}
