#include "frame/MessagePane.h"

#include "core/prefs/Preferences.h"
#include "frame/PaneEditScope.h"
#include "frame/PanePositions.h"
#include "frame/PreferredColour.h"
#include "frame/StyledPane.h"

namespace {

struct SlotColour {
    ColorSlot slot;
    PrefIndex preference;
};
const SlotColour kSlotColours[] = {
    {ColorSlot::Unknown, IE_UNKNOWN_COLOR}, {ColorSlot::Received, IE_RECVD_COLOR},
    {ColorSlot::Email, IE_EMAIL_COLOR},     {ColorSlot::Url, IE_URL_COLOR},
    {ColorSlot::BracketedIp, IE_IP_ADDRESS_COLOR},
};

// The empty pane's hint: grey and slanted on the pane's background.
void StyleHint(wxStyledTextCtrl* pane, int style) {
    pane->StyleSetForeground(style, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    pane->StyleSetBackground(style, pane->StyleGetBackground(wxSTC_STYLE_DEFAULT));
    pane->StyleSetItalic(style, true);
}

wxString WithLineFeeds(wxString text) {
    if (text.find('\r') == wxString::npos)
        return text;
    std::wstring result;
    result.reserve(text.length());
    const std::wstring_view view(text.wc_str(), text.length());
    for (size_t i = 0; i < view.size(); ++i) {
        if (view[i] != L'\r')
            result += view[i];
        else if (i + 1 == view.size() || view[i + 1] != L'\n')
            result += L'\n';
    }
    return wxString(result);
}

}  // namespace

wxString SetPaneText(wxStyledTextCtrl* pane, wxString text) {
    text = WithLineFeeds(std::move(text));
    {
        PaneEditScope editing(pane);
        QuietPaneChanges quiet(pane);
        pane->ChangeValue(text);
    }
    UseThemeColours(pane);
    return text;
}

std::optional<MessageColoring> ColorPane(wxStyledTextCtrl* pane, const wxString& shown) {
    // Every style starts from the pane's font and the theme's colours.
    pane->StyleClearAll();
    for (const SlotColour& entry : kSlotColours)
        pane->StyleSetForeground(static_cast<int>(entry.slot), PreferredColour(entry.preference));

    const std::wstring_view text(shown.wc_str(), shown.length());
    MessageColoring coloring = ComputeMessageColoring(text);
    if (!PaintPane(pane, text, coloring.spans))
        return std::nullopt;
    return coloring;
}

std::vector<ColorMatch> ColorPattern(wxStyledTextCtrl* pane, const MessagePattern& pattern, int style,
                                     const wxColour& colour) {
    pane->StyleSetFont(style, pane->StyleGetFont(wxSTC_STYLE_DEFAULT));
    pane->StyleSetForeground(style, colour);
    const PaneText text(pane);
    const std::vector<TextHit> hits = pattern.FindAll(text.View());
    ByteCursor bytes(text.View());
    for (const TextHit& hit : hits) {
        const int from = bytes.ByteOf(hit.pos);
        pane->StartStyling(from);
        pane->SetStyling(bytes.ByteOf(hit.End()) - from, style);
    }
    return ToColorMatches(text.View(), hits);
}

void SelectCharacters(wxStyledTextCtrl* pane, std::wstring_view text, size_t from, size_t to) {
    ByteCursor bytes(text);
    const int fromByte = bytes.ByteOf(from);
    pane->SetSelection(fromByte, bytes.ByteOf(to));
}

void SetPaneFont(wxStyledTextCtrl* pane, const wxFont& font, int hintStyle) {
    pane->StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    // The styles below the control's predefined ones are the program's own.
    for (int style = 0; style < wxSTC_STYLE_DEFAULT; ++style)
        pane->StyleSetFont(style, font);
    StyleHint(pane, hintStyle);
}

void ShowHintWhileEmpty(wxStyledTextCtrl* pane, const wxString& hint, int style) {
    // An annotation is no part of the text: find, munging and the report
    // never see it.
    if (pane->GetLength() > 0) {
        // Text put into the pane pushes the hint down with the line it was
        // on, so it is looked for everywhere.
        pane->AnnotationClearAll();
        return;
    }
    if (pane->AnnotationGetLines(0) > 0)
        return;
    StyleHint(pane, style);
    pane->AnnotationSetText(0, hint);
    pane->AnnotationSetStyle(0, style);
    pane->AnnotationSetVisible(wxSTC_ANNOTATION_STANDARD);
}
