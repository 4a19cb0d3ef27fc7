// The composer's stored lists as the program starts, and the subject and
// preamble lists' New, Edit and Delete buttons.
#include "frame/MyFrame.h"

#include "dialogs/MyDialogSubjEdit.h"

void MyFrame::EditStoredLine(StoredChoiceList list, EditedLine line, bool edit) {
    if (edit && list.Choice()->GetSelection() == wxNOT_FOUND)
        return;
    // Taken before the editor opens: the file may be put back in step first.
    const int group = edit ? list.SelectedGroup() : list.NewGroup();
    const wxString shown = edit ? list.Choice()->GetStringSelection() : wxString();
    MyDialogSubjEdit editor(this, line, shown);
    if (editor.ShowModal() != wxID_OK)
        return;
    const wxString text = editor.GetFirstLine();
    list.Store(group, text);
    list.ReloadAndSelect(text);
}

void MyFrame::OnNewSubject(wxCommandEvent&) { EditStoredLine(Subjects(), EditedLine::Subject, false); }

void MyFrame::OnEditSubject(wxCommandEvent&) { EditStoredLine(Subjects(), EditedLine::Subject, true); }

void MyFrame::OnDeleteSubject(wxCommandEvent&) { Subjects().DeleteSelected(); }

void MyFrame::OnNewPreamble(wxCommandEvent&) { EditStoredLine(Preambles(), EditedLine::Preamble, false); }

void MyFrame::OnEditPreamble(wxCommandEvent&) { EditStoredLine(Preambles(), EditedLine::Preamble, true); }

void MyFrame::OnDeletePreamble(wxCommandEvent&) { Preambles().DeleteSelected(); }

void MyFrame::ShowComposerLists(const ComposerLists& lists) {
    // The sender box sorts its entries: the one chosen is found by its label.
    m_senderBox->Append(lists.senders.entries);
    if (lists.senders.selection != wxNOT_FOUND)
        m_senderBox->SetStringSelection(lists.senders.entries[lists.senders.selection]);
    for (auto [choice, stored] : {std::pair{m_subjectChoice, &lists.subjects}, {m_preambleChoice, &lists.preambles}}) {
        choice->Append(stored->entries);
        if (stored->selection != wxNOT_FOUND)
            choice->SetSelection(stored->selection);
    }
}
