#include "dialogs/WhoisResultsPane.h"

#include "gui/FontFromSettings.h"
#include "gui/PaneEditScope.h"
#include "gui/PanePositions.h"
#include "gui/StyledPane.h"
#include "gui/ThemeColours.h"

#include <wx/fontenum.h>

namespace {

int Style(WhoisSlot slot) { return static_cast<int>(slot); }

}  // namespace

void WhoisResultsPane::SetLook(const FontSettings& settings, const HighlightPalette& colours) {
    m_colours = colours;
    wxFont font = FontFromSettings(settings);
    // Answers line their fields up in columns: without the named face the
    // results keep a fixed-width one.
    if (!wxFontEnumerator::IsValidFacename(settings.face))
        font.SetFamily(wxFONTFAMILY_TELETYPE);
    m_pane->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    SetStyleColours();
}

void WhoisResultsPane::SetStyleColours() {
    UseThemeColours(m_pane);  // every style takes the default font and the theme's colours
    const wxColour background = m_pane->StyleGetBackground(wxSTC_STYLE_DEFAULT);
    m_pane->StyleSetForeground(Style(WhoisSlot::Stopped), ReadableColour(wxColour(255, 0, 0), background));
    UpdateStyleColours();
}

void WhoisResultsPane::UpdateStyleColours() { PaintHighlightColours(m_pane, m_colours); }

void WhoisResultsPane::Append(const wxString& text) {
    // Answers come without CR; the program's own lines may carry one from a
    // server entry or a registry text, and the contact is found by lines.
    const wxString shown = WithLineFeeds(text);
    {
        PaneEditScope editing(m_pane);
        QuietPaneChanges quiet(m_pane);
        m_pane->AppendText(shown);
    }
    m_text += shown;
    ShowEnd();
}

// The pane scrolls by shown lines, which wrapping makes more than the text's.
int WhoisResultsPane::ShownLineOf(int textLine) const { return m_pane->VisibleFromDocLine(textLine); }

void WhoisResultsPane::ShowEnd() { m_pane->ScrollToLine(ShownLineOf(m_pane->GetLineCount())); }

void WhoisResultsPane::AppendStopped(const wxString& text) {
    const size_t from = m_text.length();
    // m_text counts characters, the control UTF-8 bytes ("é" is one character but two bytes), so
    // both starts are taken before Append moves them.
    const int fromByte = m_pane->GetLength();
    Append(text);
    m_stopped.push_back({from, m_text.length() - from, WhoisSlot::Stopped});
    m_pane->StartStyling(fromByte);
    m_pane->SetStyling(m_pane->GetLength() - fromByte, Style(WhoisSlot::Stopped));
}

bool WhoisResultsPane::Highlight(const wxArrayString& abuseStrings, std::optional<TextHit> contact,
                                 bool selectContact) {
    m_contact.reset();
    m_pane->SetEmptySelection(m_pane->GetCurrentPos());
    UpdateStyleColours();
    const std::wstring_view text(m_text.wc_str(), m_text.length());
    const WhoisColoring coloring = ComputeWhoisColoring(text, abuseStrings, contact);
    std::vector<WhoisSpan> spans = m_stopped;
    spans.insert(spans.end(), coloring.spans.begin(), coloring.spans.end());
    if (!PaintPane(m_pane, text, spans))
        return false;

    m_pane->SetFirstVisibleLine(WhoisFirstVisibleLine(m_pane->GetFirstVisibleLine(), m_pane->LinesOnScreen(),
                                                      ShownLineOf(coloring.scrollLine),
                                                      ShownLineOf(m_pane->GetLineCount()) - 1));
    if (coloring.contact) {
        const ColorMatch& match = *coloring.contact;
        m_contact = ContactBytes{BytePositionOnLine(m_pane, text, match.pos, match.line),
                                 BytePositionOnLine(m_pane, text, match.pos + match.len, match.line)};
        if (selectContact)
            m_pane->SetSelection(m_contact->from, m_contact->to);
    }
    return true;
}

bool WhoisResultsPane::IsContactSelected() const {
    // Start and end come ordered from the control, whichever way the user dragged.
    return m_contact && m_pane->GetSelectionStart() == m_contact->from && m_pane->GetSelectionEnd() == m_contact->to;
}
