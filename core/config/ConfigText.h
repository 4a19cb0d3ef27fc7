// The configuration file's bytes as text. People edit the file by hand with
// whatever editor is at hand, so it may carry a byte-order mark, be saved as
// UTF-16, or hold a stray byte of another encoding; none of that may cost
// the rest of the file its meaning.
#pragma once

#include <wx/string.h>

#include <string>

struct ConfigText {
    wxString text;
    // False when the bytes were not plain UTF-8 without a byte-order mark:
    // the file is then due to be written back as UTF-8.
    bool plainUtf8 = true;
};

// UTF-16 (either byte order) when the bytes start with its byte-order mark;
// otherwise UTF-8 (a UTF-8 byte-order mark is skipped), where every byte that
// is not part of a valid UTF-8 sequence stands for its Latin-1 character.
// Byte-order marks at the starts of lines (one written twice, those of files
// put together) are skipped too.
ConfigText DecodeConfigBytes(const std::string& bytes);
