// E-mail addresses as the user types them and as the mail carries them.
#pragma once

#include <wx/string.h>

// The address without the blanks around it and without the angle brackets
// a user may have typed around it: " <a@example.net> " -> "a@example.net".
wxString BareAddress(const wxString& text);

// True for local@domain with both parts present and nothing in it that
// would break the envelope or a header (blanks, brackets, a second "@",
// separators, line breaks).
bool IsMailAddress(const wxString& address);

// The part after the last "@"; empty when there is none.
wxString DomainOf(const wxString& address);
