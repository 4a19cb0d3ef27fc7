// The message pane's paste, message files, clear and colouring.
#include "frame/MyFrame.h"

#include "frame/MessagePane.h"

void MyFrame::OnOpenMessage(wxCommandEvent&) { m_opening.ChooseFile(); }

void MyFrame::OpenMessageFile(const wxString& path) { m_opening.Open(path); }

void MyFrame::DoColoring(const MessagePattern& pattern, int style, const wxColour& colour,
                         std::vector<ColorMatch>& matches) {
    matches = ColorPattern(m_message, pattern, style, colour);
}

void MyFrame::OnPasteMessage(wxCommandEvent&) {
    SetStatusText(wxString(), 0);
    ClipboardText clipboard = m_opening.PasteText();
    if (clipboard.text)
        ShowMessage(std::move(*clipboard.text));
    // without text, the pane keeps what it shows
}

void MyFrame::ShowMessage(const wxString& text, const wxString& status) { m_showing.Show(text, status); }

void MyFrame::OnClearMessage(wxCommandEvent&) { m_showing.Clear(); }

void MyFrame::OnOpenImapFolder(wxCommandEvent&) { m_imapOpening.Start(); }
