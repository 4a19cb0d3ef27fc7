#include "dialogs/WhoisResultsPane.h"

#include "core/prefs/Preferences.h"
#include "frame/MessagePane.h"
#include "frame/PaneEditScope.h"
#include "frame/PanePositions.h"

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

// A colour the parser rejects leaves the text black.
wxColour PreferredColour(PrefIndex preference) {
    wxColour colour;
    return colour.Set(g_iniPrefs.String(preference)) ? colour : *wxBLACK;
}

int Style(WhoisSlot slot) { return static_cast<int>(slot); }

}  // namespace

void WhoisResultsPane::SetFont(const StoredFont& stored) {
    // Answers line their fields up in columns: without the named face the
    // results keep a fixed-width one.
    wxFont font(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
    if (wxFontEnumerator::IsValidFacename(stored.face))
        font.SetFaceName(stored.face);
    font.SetPointSize(stored.pointSize);
    font.SetNumericWeight(wxFont::ConvertFromLegacyWeightIfNecessary(stored.weight));
    font.SetStyle(static_cast<wxFontStyle>(stored.style));
    m_pane->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    SetStyleColours();
    // A tenth of a line closer: tighter than single spacing, taken off
    // above and below the text.
    const int squeeze = -std::max(1, m_pane->TextHeight(0) / 20);
    m_pane->SetExtraAscent(squeeze);
    m_pane->SetExtraDescent(squeeze);
}

void WhoisResultsPane::SetStyleColours() {
    m_pane->StyleClearAll();  // every style takes the default font, black on white
    m_pane->StyleSetForeground(Style(WhoisSlot::Stopped), wxColour(255, 0, 0));
    for (const SlotColour& entry : kSlotColours)
        m_pane->StyleSetForeground(Style(entry.slot), PreferredColour(entry.preference));
}

void WhoisResultsPane::Append(const wxString& text) {
    {
        PaneEditScope editing(m_pane);
        QuietPaneChanges quiet(m_pane);
        m_pane->AppendText(text);
    }
    m_text += text;
    m_pane->ScrollToLine(m_pane->GetLineCount());
}

void WhoisResultsPane::AppendStopped(const wxString& text) {
    const size_t from = m_text.length();
    const int fromByte = m_pane->GetLength();
    Append(text);
    m_stopped.push_back({from, text.length(), WhoisSlot::Stopped});
    m_pane->StartStyling(fromByte);
    m_pane->SetStyling(m_pane->GetLength() - fromByte, Style(WhoisSlot::Stopped));
}

std::optional<TextHit> WhoisResultsPane::Highlight(const wxArrayString& abuseStrings, bool selectContact) {
    SetStyleColours();
    const std::wstring_view text(m_text.wc_str(), m_text.length());
    const WhoisColoring coloring = ComputeWhoisColoring(text, abuseStrings);
    std::vector<WhoisSpan> spans = m_stopped;
    spans.insert(spans.end(), coloring.spans.begin(), coloring.spans.end());
    if (!PaintPane(m_pane, text, spans))
        return std::nullopt;

    ByteCursor bytes(text);
    const int targetLine = m_pane->LineFromPosition(bytes.ByteOf(coloring.scrollTarget));
    m_pane->SetFirstVisibleLine(WhoisFirstVisibleLine(m_pane->GetFirstVisibleLine(), m_pane->LinesOnScreen(),
                                                      targetLine, m_pane->GetLineCount() - 1));
    if (selectContact && coloring.contact)
        SelectCharacters(m_pane, text, coloring.contact->pos, coloring.contact->End());
    return coloring.contact;
}
