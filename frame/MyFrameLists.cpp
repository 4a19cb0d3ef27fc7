// The subject and preamble lists' New, Edit and Delete buttons.
#include "frame/MyFrame.h"

void MyFrame::OnNewSubject(wxCommandEvent&) { m_composer.EditLine(EditedLine::Subject, false); }

void MyFrame::OnEditSubject(wxCommandEvent&) { m_composer.EditLine(EditedLine::Subject, true); }

void MyFrame::OnDeleteSubject(wxCommandEvent&) { m_composer.DeleteLine(EditedLine::Subject); }

void MyFrame::OnNewPreamble(wxCommandEvent&) { m_composer.EditLine(EditedLine::Preamble, false); }

void MyFrame::OnEditPreamble(wxCommandEvent&) { m_composer.EditLine(EditedLine::Preamble, true); }

void MyFrame::OnDeletePreamble(wxCommandEvent&) { m_composer.DeleteLine(EditedLine::Preamble); }
