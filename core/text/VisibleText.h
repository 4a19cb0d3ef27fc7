// Text from outside (a WhoIs or RDAP answer, an address from one, a pasted
// recipient) shown or quoted back to the user. Control and format
// characters change how the text around them shows without showing
// themselves: U+202E turns what follows around, U+200B and U+FEFF are
// invisible, U+0000 ends the text for many a reader. Shown as visible
// stand-ins, they can neither hide nor disguise what a server wrote.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string>

// True for a control character (Unicode category Cc: U+0000-001F,
// U+007F-009F), a format character (Cf: U+200B, U+202E, U+FEFF, ...) or a
// line or paragraph separator (U+2028, U+2029), which breaks the line it
// stands in.
bool IsHiddenCharacter(wxUniChar c);

// The first such character of text; nothing when it holds none.
std::optional<wxUniChar> FirstHiddenCharacter(const wxString& text);

// "U+202E": how a message names a character.
wxString CodePointName(wxUniChar c);

// For a pane: appends c as it shows. TAB and LF stand for themselves, a
// C0 control as its Control Picture (U+2401 for U+0001), DEL as U+2421,
// any other hidden character as "<U+202E>", everything else as it is.
void AppendVisible(std::wstring& out, wchar_t c);
// The text with AppendVisible applied to each character.
wxString VisibleText(const wxString& text);

// For a message: each hidden character as "<U+202E>", line ends too, and
// no more than maxChars characters of the text, with "..." after a text
// that was cut.
wxString QuotedText(const wxString& text, size_t maxChars);
