// Munging done in a message pane: the recipients' addresses blanked
// throughout, or the selection replaced; each gives the lines to log.
#pragma once

#include <wx/string.h>

#include <optional>
#include <vector>

class wxStyledTextCtrl;

// Blanks the recipients' addresses in the pane's text; the log's lines,
// none when there was nothing to munge.
std::vector<wxString> MungePane(wxStyledTextCtrl* pane);

// Replaces the pane's selection with the munge marker; the log's line,
// nothing when nothing is selected.
std::optional<wxString> MungeSelection(wxStyledTextCtrl* pane);
