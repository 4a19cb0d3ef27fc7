#include "frame/MyFrame.h"

// Filled in with the munging work.
void MyFrame::Munge(wxStyledTextCtrl*) {}
