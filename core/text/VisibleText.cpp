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

wxString VisibleText(const wxString& text, size_t maxChars) {
    wxString shown;
    size_t count = 0;
    for (const wxUniChar c : text) {
        if (count++ == maxChars)
            return shown + "...";
        shown += IsHiddenCharacter(c) ? "<" + CodePointName(c) + ">" : wxString(c);
    }
    return shown;
}
