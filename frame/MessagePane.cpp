#include "frame/MessagePane.h"

#include "core/prefs/Preferences.h"
#include "gui/HighlightColours.h"
#include "gui/PaneEditScope.h"
#include "gui/PanePositions.h"
#include "gui/StyledPane.h"

#include <wx/settings.h>

namespace {

// The empty pane's hint: grey and slanted on the pane's background.
void StyleHint(wxStyledTextCtrl* pane, int style) {
    pane->StyleSetForeground(style, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    pane->StyleSetBackground(style, pane->StyleGetBackground(wxSTC_STYLE_DEFAULT));
    pane->StyleSetItalic(style, true);
}

// The hint is the pane's only annotation; shown, the annotations are.
bool HintShown(wxStyledTextCtrl* pane) { return pane->AnnotationGetVisible() != wxSTC_ANNOTATION_HIDDEN; }

void HideHint(wxStyledTextCtrl* pane) {
    if (!HintShown(pane))
        return;
    pane->AnnotationClearAll();
    pane->AnnotationSetVisible(wxSTC_ANNOTATION_HIDDEN);
}

}  // namespace

wxString SetPaneText(wxStyledTextCtrl* pane, wxString text) {
    text = WithLineFeeds(std::move(text));
    // While the pane is one empty line: text put in would push the hint down
    // with its line, and clearing every line of a long text costs about as
    // much as putting the text in.
    HideHint(pane);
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
    PaintHighlightColours(pane, HighlightPane::Message);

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
        HideHint(pane);
        return;
    }
    if (HintShown(pane))
        return;
    StyleHint(pane, style);
    pane->AnnotationSetText(0, hint);
    pane->AnnotationSetStyle(0, style);
    pane->AnnotationSetVisible(wxSTC_ANNOTATION_STANDARD);
}
