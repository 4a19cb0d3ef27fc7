// The message pane's paste, clear and colouring.
#include "frame/MyFrame.h"

#include "core/prefs/Preferences.h"
#include "frame/MessagePane.h"
#include "frame/PaneEditScope.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

std::optional<wxString> ClipboardText() {
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    // Programs offer text as UTF8_STRING only (xclip, terminals) or as
    // plain STRING only; either is text.
    if (!clipboard ||
        !(wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) ||
        !wxTheClipboard->GetData(data))
        return std::nullopt;
    return data.GetText();
}

}  // namespace

void MyFrame::DoColoring(const MessagePattern& pattern, int style, const wxColour& colour,
                         std::vector<ColorMatch>& matches) {
    matches = ColorPattern(m_message, pattern, style, colour);
}

void MyFrame::DoMessageColoring(const wxString& shown) {
    const std::optional<MessageColoring> coloring = ColorPane(m_message, shown);
    if (!coloring || !g_iniPrefs.Bool(IE_AUTO_RECD_FROM))
        return;
    if (const std::optional<ColorMatch> address = SecondReceivedAddress(*coloring)) {
        const std::wstring_view text(shown.wc_str(), shown.length());
        SelectCharacters(m_message, text, address->pos, address->pos + address->len);
    }
}

void MyFrame::OnPasteMessage(wxCommandEvent&) {
    SetStatusText(wxString(), 0);
    // Without text on the clipboard the pane keeps what it shows.
    if (std::optional<wxString> text = ClipboardText())
        ShowMessage(std::move(*text));
    SetStatusText(_("Pasted message "), 0);
}

void MyFrame::ShowMessage(wxString text) {
    const wxString shown = SetPaneText(m_message, std::move(text));
    m_message->SetInsertionPoint(0);
    DoMessageColoring(shown);
    SetNextStep(NextStep::WhoIsIp);
}

void MyFrame::OnClearMessage(wxCommandEvent&) {
    {
        PaneEditScope editing(m_message);
        m_message->ClearAll();
    }
    SetNextStep(NextStep::PasteMessage);
}
