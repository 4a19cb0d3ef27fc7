// The "To:" group's handlers and munging of the message pane.
#include "frame/MyFrame.h"

#include "core/message/Munging.h"
#include "frame/PaneMunging.h"

void MyFrame::OnClearRecipient(wxCommandEvent&) { m_toField->Clear(); }

void MyFrame::OnPasteRecipient(wxCommandEvent&) {
    const ClipboardText clipboard = m_opening.PasteText();
    if (!clipboard.text)
        return;
    m_composer.PasteRecipient(*clipboard.text);
    SetNextStep(NextStep::Send);
}

void MyFrame::OnAbuseAt(wxCommandEvent&) { m_composer.StartRecipient(_("abuse@")); }

void MyFrame::OnPostmasterAt(wxCommandEvent&) { m_composer.StartRecipient(_("postmaster@")); }

void MyFrame::OnPutAbuseAddress(wxCommandEvent&) {
    if (m_composer.PutAbuseAddress())
        SetNextStep(NextStep::Send);
}

void MyFrame::OnMunge(wxCommandEvent&) { Munge(m_message); }

// Each munged line is logged in the file and in the pane; every marker in
// the pane, old or new, is drawn red.
void MyFrame::Munge(wxStyledTextCtrl* pane) {
    const std::vector<wxString> log = MungePane(pane);
    if (log.empty())
        return;
    for (const wxString& line : log)
        m_logs.FileAndPaneLine(line);
    std::vector<ColorMatch> markers;
    DoColoring(MessagePattern::Plain(MungeMarker()), kMungedStyle, *wxRED, markers);
}

void MyFrame::OnMungeSelected(wxCommandEvent&) {
    const std::optional<wxString> log = MungeSelection(m_message);
    if (!log)
        return;
    std::vector<ColorMatch> markers;
    DoColoring(MessagePattern::Plain(MungeMarker()), kMungedStyle, *wxRED, markers);
    m_logs.FileAndPaneLine(*log);
}
