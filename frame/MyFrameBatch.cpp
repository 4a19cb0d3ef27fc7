// File > Open Mailbox... and Open Maildir Folder...: the messages listed in
// a batch window of their own.
#include "core/mailbox/MaildirIndex.h"
#include "core/mailbox/MboxIndex.h"
#include "frame/MyFrame.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

void MyFrame::OnOpenMailbox(wxCommandEvent&) {
    wxFileDialog chooser(this, _("Open an mbox file"), m_opening.ChooserFolder(), wxString(),
                         _("Mailboxes (*.mbox)|*.mbox;*.MBOX|All files|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    m_opening.ChoseIn(wxFileName(chooser.GetPath()).GetPath());
    m_mailboxWindows.Show(OpenMbox(chooser.GetPath()));
}

void MyFrame::OnOpenMaildir(wxCommandEvent&) {
    wxDirDialog chooser(this, _("Open a Maildir folder"), m_opening.ChooserFolder(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    m_opening.ChoseIn(wxFileName(chooser.GetPath()).GetPath());
    m_mailboxWindows.Show(OpenMaildir(chooser.GetPath()));
}
