// The message pane's paste, clear and colouring.
#include "frame/MyFrame.h"

#include "core/prefs/Preferences.h"
#include "frame/ClipboardText.h"
#include "frame/MessagePane.h"
#include "frame/PaneEditScope.h"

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
    std::optional<wxString> text = ReadClipboardText();
    if (!text) {
        // The pane keeps what it shows.
        TellNothingPasted();
        return;
    }
    ShowMessage(std::move(*text));
    SetStatusText(_("Pasted message "), 0);
}

void MyFrame::TellNothingPasted() { SetStatusText(_("Nothing pasted: the clipboard holds no text"), 0); }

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
