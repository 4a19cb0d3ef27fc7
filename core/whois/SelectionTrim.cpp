#include "core/whois/SelectionTrim.h"

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(wxUniChar c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

wxString TrimTo(const wxString& text, bool (*keep)(wxUniChar)) {
    size_t first = 0;
    size_t end = text.length();
    while (end > 0 && !keep(text[end - 1]))
        --end;
    while (first < end && !keep(text[first]))
        ++first;
    return text.Mid(first, end - first);
}

}  // namespace

wxString TrimToDigits(const wxString& text) { return TrimTo(text, IsDigit); }

wxString TrimToLettersAndDigits(const wxString& text) { return TrimTo(text, IsLetterOrDigit); }
