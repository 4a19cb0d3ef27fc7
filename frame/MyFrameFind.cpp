// The find commands hand over to the message pane's find.
#include "frame/MyFrame.h"

void MyFrame::OnFind(wxCommandEvent&) { m_find.Toggle(MessageFind::Dialog::Find); }

void MyFrame::OnFindReplace(wxCommandEvent&) { m_find.Toggle(MessageFind::Dialog::FindAndReplace); }

void MyFrame::OnFindDialog(wxFindDialogEvent& event) { m_find.Handle(event); }
