// Text from outside (an address from a WhoIs answer, a pasted recipient)
// quoted back to the user. Control and format characters change how the
// text around them shows without showing themselves: U+202E turns what
// follows around, U+200B and U+FEFF are invisible, U+0000 ends the text for
// many a reader. A quote shows them by their numbers instead.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>

// True for a control character (Unicode category Cc: U+0000-001F,
// U+007F-009F), a format character (Cf: U+200B, U+202E, U+FEFF, ...) or a
// line or paragraph separator (U+2028, U+2029), which breaks the line it
// stands in.
bool IsHiddenCharacter(wxUniChar c);

// The first such character of text; nothing when it holds none.
std::optional<wxUniChar> FirstHiddenCharacter(const wxString& text);

// "U+202E": how a message names a character.
wxString CodePointName(wxUniChar c);

// The text as a message quotes it: each hidden character as "<U+202E>",
// and no more than maxChars characters of the text, with "..." after a
// text that was cut.
wxString VisibleText(const wxString& text, size_t maxChars);
