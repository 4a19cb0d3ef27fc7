// Text from outside (a selection of the pasted message, a typed address)
// quoted where only a line has room: a one-line field, a message box.
#pragma once

#include <wx/string.h>

#include <cstddef>

// Longer than any address a lookup takes, short enough for a message box.
constexpr size_t kQuotedLineChars = 64;

// The first line of text (up to its first CR or LF), cut to maxChars
// characters with an ellipsis marking the cut.
wxString QuotedLine(const wxString& text, size_t maxChars = kQuotedLineChars);
