// The subject and preamble lists' New, Edit and Delete buttons.
#include "frame/MyFrame.h"

#include "dialogs/MyDialogSubjEdit.h"
#include "frame/StoredChoiceList.h"

namespace {

// The editor stores the line itself; the list then shows it selected.
template <class Editor, class... Args>
void RunEditor(StoredChoiceList list, Args... args) {
    Editor editor(args...);
    if (editor.ShowModal() == wxID_OK)
        list.ReloadAndSelect(editor.GetFirstLine());
}

}  // namespace

void MyFrame::OnNewSubject(wxCommandEvent&) {
    RunEditor<MyDialogSubjEdit>(StoredChoiceList::Subjects(), this, false, false);
}

void MyFrame::OnEditSubject(wxCommandEvent&) {
    if (m_subjectChoice->GetSelection() != wxNOT_FOUND)
        RunEditor<MyDialogSubjEdit>(StoredChoiceList::Subjects(), this, true, false);
}

void MyFrame::OnDeleteSubject(wxCommandEvent&) { StoredChoiceList::Subjects().DeleteSelected(); }

void MyFrame::OnNewPreamble(wxCommandEvent&) {
    RunEditor<MyDialogPreEdit>(StoredChoiceList::Preambles(), this, false);
}

void MyFrame::OnEditPreamble(wxCommandEvent&) {
    if (m_preambleChoice->GetSelection() != wxNOT_FOUND)
        RunEditor<MyDialogPreEdit>(StoredChoiceList::Preambles(), this, true);
}

void MyFrame::OnDeletePreamble(wxCommandEvent&) { StoredChoiceList::Preambles().DeleteSelected(); }
