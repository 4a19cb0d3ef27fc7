// Habits every read-only text pane of the program shares (the message pane,
// the WhoIs results): a wxStyledTextCtrl is an editor at heart, and these
// make it behave like a page of text on the user's desktop.
#pragma once

#include <wx/stc/stc.h>

// Tab and Shift+Tab move the focus to the next or previous control instead
// of staying in the pane, which otherwise takes every key.
void LetTabLeave(wxStyledTextCtrl* pane);

// The desktop theme's text colours: the background and plain text of text
// fields, and the theme's selection, so that a dark theme shows a dark pane
// with light text. Every style starts again from these colours; styles that
// highlight text are to be set afterwards.
void UseThemeColours(wxStyledTextCtrl* pane);

// Lines nine tenths apart: tighter than single spacing by a tenth of the
// default font's height, taken off above and below the text. Applied again
// after every font change.
void SpaceLinesClosely(wxStyledTextCtrl* pane);
