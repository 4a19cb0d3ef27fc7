/*
 * Looks up an occurrence of a text and returns its style.
 */
#include "PaneStyle.h"

#include <gtest/gtest.h>

int StyleOfPart(wxStyledTextCtrl* pane, const wxString& part, int occurrence) {
    const wxString text = pane->GetText();
    size_t pos = text.find(part);
    for (int n = 0; n < occurrence && pos != wxString::npos; ++n)
        pos = text.find(part, pos + 1);
    EXPECT_NE(pos, wxString::npos) << "no " << part.utf8_string();
    // Converts a character index to Scintilla's byte position: after "ü", 1 becomes 2.
    return pane->GetStyleAt(pane->PositionRelative(0, static_cast<int>(pos)));
}
