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

// Switches off the control's change notifications for the length of a
// scope. Each one would carry a copy of the whole old and new text (over
// 8 MB converted for a 1 MiB message), and nothing in the program listens.
class QuietPaneChanges {
public:
    explicit QuietPaneChanges(wxStyledTextCtrl* pane) : m_pane(pane), m_mask(pane->GetModEventMask()) {
        m_pane->SetModEventMask(0);
    }
    ~QuietPaneChanges() { m_pane->SetModEventMask(m_mask); }
    QuietPaneChanges(const QuietPaneChanges&) = delete;
    QuietPaneChanges& operator=(const QuietPaneChanges&) = delete;

private:
    wxStyledTextCtrl* m_pane;
    int m_mask;
};

// The text with CR LF and lone CR as LF. The panes end a line at each of
// them, while the program counts lines by LF alone.
wxString WithLineFeeds(wxString text);
