#include "dialogs/WhoisResultsPane.h"

#include "core/prefs/Preferences.h"
#include "frame/FontFromSettings.h"
#include "frame/MessagePane.h"
#include "frame/PaneEditScope.h"
#include "frame/PanePositions.h"
#include "frame/PreferredColour.h"
#include "frame/StyledPane.h"

#include <wx/fontenum.h>

namespace {

struct SlotColour {
    WhoisSlot slot;
    PrefIndex preference;
};
const SlotColour kSlotColours[] = {
    {WhoisSlot::Email, IE_WHOIS_EMAIL_COLOR},     {WhoisSlot::Abuse, IE_ABUSE_COLOR},
    {WhoisSlot::Referral, IE_WHOIS_REFERRAL_COLOR}, {WhoisSlot::Whois, IE_WHOIS_WHOIS_COLOR},
    {WhoisSlot::Postmaster, IE_POSTMASTER_COLOR}, {WhoisSlot::Hostmaster, IE_HOSTMASTER_COLOR},
};

int Style(WhoisSlot slot) { return static_cast<int>(slot); }

}  // namespace

void WhoisResultsPane::SetFont(const FontSettings& settings) {
    wxFont font = FontFromSettings(settings);
    // Answers line their fields up in columns: without the named face the
    // results keep a fixed-width one.
    if (!wxFontEnumerator::IsValidFacename(settings.face))
        font.SetFamily(wxFONTFAMILY_TELETYPE);
    m_pane->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    SetStyleColours();
    SpaceLinesClosely(m_pane);
}

void WhoisResultsPane::SetStyleColours() {
    UseThemeColours(m_pane);  // every style takes the default font and the theme's colours
    m_pane->StyleSetForeground(Style(WhoisSlot::Stopped), wxColour(255, 0, 0));
    UpdateStyleColours();
}

// Only a colour that changed is set: setting one makes the pane lay out
// its lines again.
void WhoisResultsPane::UpdateStyleColours() {
    for (const SlotColour& entry : kSlotColours) {
        const wxColour colour = PreferredColour(entry.preference);
        if (m_pane->StyleGetForeground(Style(entry.slot)) != colour)
            m_pane->StyleSetForeground(Style(entry.slot), colour);
    }
}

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
    m_pane->ScrollToLine(m_pane->GetLineCount());
}

void WhoisResultsPane::AppendStopped(const wxString& text) {
    const size_t from = m_text.length();
    const int fromByte = m_pane->GetLength();
    Append(text);
    m_stopped.push_back({from, m_text.length() - from, WhoisSlot::Stopped});
    m_pane->StartStyling(fromByte);
    m_pane->SetStyling(m_pane->GetLength() - fromByte, Style(WhoisSlot::Stopped));
}

std::optional<ColorMatch> WhoisResultsPane::Highlight(const wxArrayString& abuseStrings, bool selectContact) {
    UpdateStyleColours();
    const std::wstring_view text(m_text.wc_str(), m_text.length());
    const WhoisColoring coloring = ComputeWhoisColoring(text, abuseStrings);
    std::vector<WhoisSpan> spans = m_stopped;
    spans.insert(spans.end(), coloring.spans.begin(), coloring.spans.end());
    if (!PaintPane(m_pane, text, spans))
        return std::nullopt;

    m_pane->SetFirstVisibleLine(WhoisFirstVisibleLine(m_pane->GetFirstVisibleLine(), m_pane->LinesOnScreen(),
                                                      coloring.scrollLine, m_pane->GetLineCount() - 1));
    if (selectContact && coloring.contact) {
        const ColorMatch& contact = *coloring.contact;
        const int from = BytePositionOnLine(m_pane, text, contact.pos, contact.line);
        const int to = BytePositionOnLine(m_pane, text, contact.pos + contact.len, contact.line);
        m_pane->SetSelection(from, to);
    }
    return coloring.contact;
}
