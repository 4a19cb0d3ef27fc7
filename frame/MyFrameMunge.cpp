// The "To:" group's handlers and munging of the message pane.
#include "frame/MyFrame.h"

#include "core/message/Munging.h"
#include "core/prefs/Preferences.h"
#include "frame/ClipboardText.h"
#include "frame/MessagePane.h"
#include "gui/PaneEditScope.h"
#include "gui/PanePositions.h"

#include <wx/msgdlg.h>

namespace {

bool UserAgreesToClear() {
    return wxMessageBox(_("Clear the existing text?"), _("Notice"), wxYES_NO | wxICON_QUESTION) == wxYES;
}

}  // namespace

void MyFrame::OnClearRecipient(wxCommandEvent&) { m_toField->Clear(); }

void MyFrame::OnPasteRecipient(wxCommandEvent&) {
    const ClipboardText clipboard = PasteText();
    if (!clipboard.text)
        return;
    m_toField->WriteText(*clipboard.text);  // at the insertion point, over a selection
    m_toField->SetFocus();
    if (g_iniPrefs.Bool(IE_AUTO_PREAMBLE_WANTED))
        m_preambleChoice->SetSelection(m_preambleChoice->FindString(g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING)));
    SetNextStep(NextStep::Send);
}

void MyFrame::OnAbuseAt(wxCommandEvent&) { StartRecipient(_("abuse@")); }

void MyFrame::OnPostmasterAt(wxCommandEvent&) { StartRecipient(_("postmaster@")); }

void MyFrame::StartRecipient(const wxString& phrase) {
    if (!m_toField->IsEmpty()) {
        if (!UserAgreesToClear())
            return;
        m_toField->Clear();
    }
    m_toField->SetFocus();
    m_toField->AppendText(phrase);
}

void MyFrame::OnPutAbuseAddress(wxCommandEvent&) {
    const wxString address = m_abuseField->GetValue();
    const wxString current = m_toField->GetValue();
    if (g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS)) {
        m_toField->AppendText(current.empty() ? address : ";" + address);
    } else if (current.empty() || current == "abuse@" || current == "postmaster@") {
        // A typed "abuse@" and a domain in the abuse field make one address.
        m_toField->AppendText(address);
    } else {
        if (g_iniPrefs.Bool(IE_OVERWRITE_CONFIRM) && !UserAgreesToClear())
            return;
        m_toField->Clear();
        m_toField->AppendText(address);
    }
    SetNextStep(NextStep::Send);
}

void MyFrame::OnMunge(wxCommandEvent&) { Munge(m_message); }

void MyFrame::Munge(wxStyledTextCtrl* pane) {
    const PaneText text(pane);
    const MungePlan plan = PlanMunge(text.View());
    if (plan.edits.empty())
        return;
    {
        PaneEditScope editing(pane);
        QuietPaneChanges quiet(pane);
        // The edits come in two ascending runs (headers, then the whole text),
        // each position in the text as the edits before it left it; the
        // control walks from the previous edit to the next one only.
        size_t charPos = 0;
        int bytePos = 0;
        for (const TextEdit& edit : plan.edits) {
            if (edit.pos < charPos)
                charPos = bytePos = 0;
            const int from = pane->PositionRelative(bytePos, static_cast<int>(edit.pos - charPos));
            const int to = pane->PositionRelative(from, static_cast<int>(edit.count));
            pane->SetTargetRange(from, to);
            pane->ReplaceTarget(edit.replacement);
            charPos = edit.pos + edit.replacement.length();
            bytePos = pane->GetTargetEnd();
        }
    }
    for (const wxString& line : plan.log)
        LogMunging(line);
    ColorMungeMarkers();
}

void MyFrame::OnMungeSelected(wxCommandEvent&) {
    long from = 0, to = 0;
    m_message->GetSelection(&from, &to);
    if (from == to)
        return;
    const PaneText text(m_message);
    const size_t fromChar = text.CharOf(static_cast<int>(from));
    const wxString log = MungeSelectionLog(text.View(), fromChar, text.CharOf(static_cast<int>(to)));
    {
        PaneEditScope editing(m_message);
        m_message->Replace(from, to, MungeMarker());
    }
    ColorMungeMarkers();
    LogMunging(log);
}

void MyFrame::ColorMungeMarkers() {
    std::vector<ColorMatch> markers;
    DoColoring(MessagePattern::Plain(MungeMarker()), kMungedStyle, *wxRED, markers);
}

void MyFrame::LogMunging(const wxString& text) {
    // Each entry a line of its own in the file, as in the pane.
    WriteLog(text + "\r\n", LOG_TO_FILE);
    m_logPane->AppendText(text + "\n");
}
