// What a styled pane shows, as the window tests read it.
#pragma once

#include <wx/stc/stc.h>

// The pane's style at the first character of the n-th occurrence (from 0)
// of part in its text.
int StyleOfPart(wxStyledTextCtrl* pane, const wxString& part, int occurrence = 0);
