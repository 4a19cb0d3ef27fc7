// Text from the bytes other programs hand over (the clipboard's targets),
// decoded so that no byte is lost whatever the sender's encoding.
#pragma once

#include <wx/string.h>

#include <cstddef>

// Bytes that ought to be UTF-8: every valid sequence as its character, and
// every other byte as its Latin-1 character, so that 8-bit text in another
// encoding (raw mail copied unchanged) still comes through whole.
wxString TextFromUtf8Bytes(const char* bytes, size_t size);

// Latin-1 bytes: each byte is the character of the same number.
wxString TextFromLatin1Bytes(const char* bytes, size_t size);
