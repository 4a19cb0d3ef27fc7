// The recipients of a report, taken from the "To:" text.
#pragma once

#include <wx/string.h>

#include <vector>

// With several recipients allowed, the pieces between ";" as they stand
// (not trimmed; ";;" gives an empty piece, a final ";" none); otherwise the
// whole text as one recipient.
std::vector<wxString> SplitRecipients(const wxString& text, bool several);

// The text up to its first line end (LF or CR LF). A lone CR stays in it,
// for the line-break check to refuse.
wxString FirstLine(const wxString& text);
