#include "core/report/Recipients.h"

#include <wx/tokenzr.h>

std::vector<wxString> SplitRecipients(const wxString& text, bool several) {
    if (!several)
        return {text};
    std::vector<wxString> pieces;
    wxStringTokenizer tokens(text, ";");
    while (tokens.HasMoreTokens())
        pieces.push_back(tokens.GetNextToken());
    return pieces;
}

wxString FirstLine(const wxString& text) {
    wxString line = text.BeforeFirst('\n');
    if (line.length() < text.length() && line.EndsWith("\r"))
        line.RemoveLast();
    return line;
}
