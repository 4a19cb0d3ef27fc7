// Characters that other programs' text may carry but that no pane should
// apply: controls (C0, DEL, C1) and format characters such as U+202E,
// which turns the text after it around, or U+200B, which cannot be seen.
// Shown as visible stand-ins, they can neither hide nor disguise what a
// server wrote.
#pragma once

#include <wx/string.h>

#include <string>

// Unicode's Cc, Cf, Zl and Zp characters.
bool IsControlOrFormat(wchar_t c);

// Appends c as it shows: a C0 control as its Control Picture (U+2401 for
// U+0001), DEL as U+2421, any other control or format character as
// "<U+202E>", everything else as it is. TAB and LF stand for themselves.
void AppendVisible(std::wstring& out, wchar_t c);

// The text with AppendVisible applied to each character.
wxString VisibleText(const wxString& text);
