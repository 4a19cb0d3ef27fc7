// Selected text made into what a command needs: the address selected in
// the message (brackets, parentheses and blanks around it go) and the
// contact selected in the WhoIs results (quotes, angle brackets and
// punctuation around it go). Only the ends are trimmed.
#pragma once

#include <wx/string.h>

// From the first to the last decimal digit; empty without a digit.
wxString TrimToDigits(const wxString& text);
// From the first to the last ASCII letter or digit; empty without one.
wxString TrimToLettersAndDigits(const wxString& text);
