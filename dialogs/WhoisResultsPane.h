// The WhoIs results: a read-only pane that only grows, one lookup after
// another, and is highlighted as a whole at the end of each lookup. The
// pane's text is kept beside it, so the highlighting never reads a large
// text back out of the control.
#pragma once

#include "core/prefs/FontSettings.h"
#include "core/whois/WhoisColoring.h"
#include "gui/HighlightColours.h"

#include <wx/arrstr.h>
#include <wx/stc/stc.h>

#include <optional>
#include <vector>

class WhoisResultsPane {
public:
    explicit WhoisResultsPane(wxStyledTextCtrl* pane) : m_pane(pane) {}

    // The font of every style (lines as the font spaces them) and the
    // colours the highlighting paints with.
    void SetLook(const FontSettings& font, const HighlightPalette& colours);
    // Appends text at the end, in the plain style, and shows the end.
    void Append(const wxString& text);
    // Appends text in red: the note of a stopped session.
    void AppendStopped(const wxString& text);

    // The end of a lookup: paints the whole text in one pass with the
    // colours of SetLook, marks the contact the lookup chose (its
    // place in the whole text; none when it chose none), moves the view
    // towards it (or its fall-back) and, when asked, selects it. Any older
    // selection goes. False when the pane no longer shows the kept text.
    bool Highlight(const wxArrayString& abuseStrings, std::optional<TextHit> contact, bool selectContact);
    // Whether the pane's selection is exactly on the contact the last
    // highlighting marked.
    bool IsContactSelected() const;

    const wxString& Text() const { return m_text; }

private:
    void SetStyleColours();
    void UpdateStyleColours();
    // The first shown line of a line of the text.
    int ShownLineOf(int textLine) const;
    void ShowEnd();

    // Where the contact of the last highlighting stands in the pane.
    struct ContactBytes {
        int from = 0;
        int to = 0;
    };

    wxStyledTextCtrl* m_pane;
    HighlightPalette m_colours;
    wxString m_text;
    std::vector<WhoisSpan> m_stopped;
    std::optional<ContactBytes> m_contact;
};
