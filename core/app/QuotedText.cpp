#include "core/app/QuotedText.h"

wxString QuotedLine(const wxString& text, size_t maxChars) {
    const size_t end = text.find_first_of("\r\n");
    wxString line = end == wxString::npos ? text : text.Left(end);
    if (line.length() > maxChars)
        line = line.Left(maxChars) + wxString::FromUTF8("\xE2\x80\xA6");
    return line;
}
