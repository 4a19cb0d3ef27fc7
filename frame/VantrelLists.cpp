// The subject and preamble lists' New, Edit and Delete buttons.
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
