// The sender group's buttons hand over to the sender choice.
#include "frame/MyFrame.h"

void MyFrame::OnNewSender(wxCommandEvent&) { m_senders.RunDialog(false); }

void MyFrame::OnEditSender(wxCommandEvent&) { m_senders.RunDialog(true); }

void MyFrame::OnDeleteSender(wxCommandEvent&) { m_senders.DeleteChosen(); }
