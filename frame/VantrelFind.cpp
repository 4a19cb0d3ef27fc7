// Find in the message pane through the toolkit's modeless find dialogs.
#include "frame/MyFrame.h"

#include "core/message/FindText.h"
#include "frame/MessagePane.h"
#include "gui/PanePositions.h"

#include <wx/log.h>

void MyFrame::BindFindEvents() {
    for (const auto& type :
         {wxEVT_FIND, wxEVT_FIND_NEXT, wxEVT_FIND_REPLACE, wxEVT_FIND_REPLACE_ALL, wxEVT_FIND_CLOSE})
        Bind(type, &MyFrame::OnFindDialog, this);
}

void MyFrame::OnFind(wxCommandEvent&) { ToggleFindDialog(m_findDialog, _("Find dialog"), 0); }

void MyFrame::OnFindReplace(wxCommandEvent&) {
    ToggleFindDialog(m_replaceDialog, _("Find and replace dialog"), wxFR_REPLACEDIALOG);
}

// The menu command opens its dialog, or closes it when it is open.
void MyFrame::ToggleFindDialog(wxFindReplaceDialog*& dialog, const wxString& title, int style) {
    m_findData.SetFlags(wxFR_DOWN);
    if (dialog) {
        dialog->Destroy();
        dialog = nullptr;
        return;
    }
    dialog = new wxFindReplaceDialog(this, &m_findData, title, style);
    dialog->Show();
}

void MyFrame::OnFindDialog(wxFindDialogEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_FIND || type == wxEVT_FIND_NEXT) {
        DoFind(event.GetFindString(), event.GetFlags());
    } else if (type == wxEVT_FIND_REPLACE || type == wxEVT_FIND_REPLACE_ALL) {
        // Replacing is not offered: the message pane holds the evidence.
    } else if (type == wxEVT_FIND_CLOSE) {
        wxFindReplaceDialog* dialog = event.GetDialog();
        if (dialog == m_findDialog)
            m_findDialog = nullptr;
        else if (dialog == m_replaceDialog)
            m_replaceDialog = nullptr;
        else
            wxFAIL_MSG("unexpected event");
        dialog->Destroy();
    } else {
        wxLogError(_("Unknown find dialog event!"));
    }
}

void MyFrame::DoFind(const wxString& needle, int flags) {
    // Only the plain downward, case-sensitive search is offered.
    if (flags != wxFR_DOWN)
        return;
    long from = 0, to = 0;
    m_message->GetSelection(&from, &to);
    const PaneText text(m_message);
    const size_t fromChar = text.CharOf(static_cast<int>(from));
    const TextRange selection{fromChar, from == to ? fromChar : text.CharOf(static_cast<int>(to))};
    const std::optional<TextRange> hit = FindNextOccurrence(
        text.View(), std::wstring_view(needle.wc_str(), needle.length()), selection,
        text.CharOf(static_cast<int>(m_message->GetInsertionPoint())));
    if (!hit)
        return;
    // The caret goes to the end of the hit, where the next search starts.
    SelectCharacters(m_message, text.View(), hit->from, hit->to);
    m_message->SetFocus();
}
