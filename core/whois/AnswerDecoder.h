// Bytes of a WhoIs answer to text, read by read. Registries answer in
// UTF-8 today, some still in Latin-1: every well-formed UTF-8 sequence is
// decoded as UTF-8, every other byte as Latin-1. A character split across
// two reads is held back until its last byte arrives. Line ends become
// LF (CR LF and a lone CR alike), so lines count the same everywhere; a NUL
// byte shows as U+FFFD and the text after it is kept. Other control and
// format characters show as visible stand-ins (core/text/VisibleText), so
// an answer cannot turn its text around (U+202E) or hide part of it; the
// pane shows and highlights exactly the text decoded here.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

class AnswerDecoder {
public:
    // The text of the bytes read so far that can be decoded now.
    wxString Feed(std::string_view bytes);
    // What was held back, at the end of the answer.
    wxString Finish();

private:
    // Decoded text with its line ends and NULs made over, to m_out.
    void Emit(const wxString& decoded);

    std::wstring m_out;
    std::string m_pending;  // the start of a UTF-8 sequence cut off by the end of a read
    bool m_pendingCr = false;
};
