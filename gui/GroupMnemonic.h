// A mnemonic for a group of the main window ("&To", "Su&bject"): the group's
// caption shows it underlined, and Alt with its letter moves the focus to
// the group's field, as a label's mnemonic does on the desktop.
#pragma once

#include <wx/string.h>

class wxStaticBox;
class wxWindow;

// label: the caption with "&" before the mnemonic's letter.
void SetGroupMnemonic(wxStaticBox* group, const wxString& label, wxWindow* field);
