// Moves in the abuse-string list as the options dialog offers them. Lines
// are indices into the list; -1 is "no line selected".
#pragma once

#include <wx/arrstr.h>

// Exchanges the selected line with the one above (below) it and returns
// the line to select afterwards: the moved line, or `selected` unchanged
// when nothing moves (no selection, an empty line, the first line up, the
// last line down).
int MoveLineUp(wxArrayString& lines, int selected);
int MoveLineDown(wxArrayString& lines, int selected);
