/*
 * Adjusts a pane through its event handlers and styles, and converts line ends in a text; no state
 * is shared between the functions.
 */
#include "gui/StyledPane.h"

#include <wx/settings.h>

void LetTabLeave(wxStyledTextCtrl* pane) {
    pane->Bind(wxEVT_KEY_DOWN, [pane](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown()) {
            event.Skip();
            return;
        }
        // Reached without Skip, so the control never sees the key and inserts no tab.
        pane->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    });
}

void UseThemeColours(wxStyledTextCtrl* pane) {
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    pane->StyleSetForeground(wxSTC_STYLE_DEFAULT, text);
    pane->StyleSetBackground(wxSTC_STYLE_DEFAULT, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // Copies the default style over all the others, so both default colours must be set before it.
    pane->StyleClearAll();
    pane->SetCaretForeground(text);
    pane->SetSelBackground(true, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    pane->SetSelForeground(true, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
}

wxString WithLineFeeds(wxString text) {
    if (text.find('\r') == wxString::npos)
        return text;
    std::wstring result;
    result.reserve(text.length());
    const std::wstring_view view(text.wc_str(), text.length());
    for (size_t i = 0; i < view.size(); ++i) {
        // A CR before an LF is dropped because that LF is copied next: "a\r\nb\rc" becomes
        // "a\nb\nc".
        if (view[i] != L'\r')
            result += view[i];
        else if (i + 1 == view.size() || view[i + 1] != L'\n')
            result += L'\n';
    }
    return wxString(result);
}
