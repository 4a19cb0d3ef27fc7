// The clipboard's plain text, for the message group's and the "To:"
// group's "Paste".
#pragma once

#include <wx/string.h>

#include <optional>

// Under X11 a program offers plain text as UTF8_STRING (xclip's default),
// as the older STRING (Latin-1 by definition), or both; UTF8_STRING is
// taken when offered. The text ends at a NUL byte, as the panes' text does.
// Nothing when the clipboard cannot be opened or holds no text at all.
std::optional<wxString> ReadClipboardText();
