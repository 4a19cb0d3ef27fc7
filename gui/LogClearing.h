// Emptying a log at the user's request: the menu's "Clear Log file" and
// "Clear IP Log file", and the options dialog's Clear buttons.
#pragma once

#include <wx/string.h>

class wxWindow;

// Asks whether to empty the log file `name` in `dir` and empties it on
// Yes. A missing file stays missing and nothing is asked for an empty name.
void AskAndEmptyLog(wxWindow* parent, const wxString& dir, const wxString& name);
