// Files that come with the program (help book, registry copy): where the
// program was installed (share/Vantrel), else beside the program, as in a
// build tree.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The folders looked in for a shipped file, in order.
wxArrayString ShippedFileFolders();
// The path of the shipped file, or empty when there is none.
wxString FindShippedFile(const wxString& name);
// The path of the file in the first of the folders that holds it, or empty.
wxString FindFileIn(const wxArrayString& folders, const wxString& name);
