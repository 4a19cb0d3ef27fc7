// The WhoIs results: a read-only pane that only grows, one lookup after
// another, and is highlighted as a whole at the end of each session. The
// pane's text is kept beside it, so the highlighting never reads a large
// text back out of the control.
#pragma once

#include "core/prefs/FontSettings.h"
#include "core/whois/WhoisColoring.h"

#include <wx/arrstr.h>
#include <wx/stc/stc.h>

#include <optional>
#include <vector>

class WhoisResultsPane {
public:
    explicit WhoisResultsPane(wxStyledTextCtrl* pane) : m_pane(pane) {}

    // The font of every style; lines as the font spaces them.
    void SetFont(const FontSettings& font);
    // Appends text at the end, in the plain style, and shows the end.
    void Append(const wxString& text);
    // Appends text in red: the note of a stopped session.
    void AppendStopped(const wxString& text);

    // The end of a session: paints the whole text in one pass with the
    // colours of the preferences, moves the view towards the abuse contact
    // (or its fall-back) and, when asked, selects the contact. Returns the
    // contact; nothing is painted when the pane no longer shows the kept text.
    std::optional<ColorMatch> Highlight(const wxArrayString& abuseStrings, bool selectContact);
    // The contact the last highlighting chose, while the pane's selection
    // is still exactly on it; nothing once the user selected something else.
    std::optional<wxString> SelectedContact() const;

    const wxString& Text() const { return m_text; }

private:
    void SetStyleColours();
    void UpdateStyleColours();

    // The contact chosen by the last highlighting and where it stands.
    struct Contact {
        wxString text;
        int fromByte = 0;
        int toByte = 0;
    };

    wxStyledTextCtrl* m_pane;
    wxString m_text;
    std::vector<WhoisSpan> m_stopped;
    std::optional<Contact> m_contact;
};
