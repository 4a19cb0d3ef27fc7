#include "frame/ImapOpeningView.h"

#include "frame/MailboxWindows.h"

#include <wx/frame.h>

ImapOpeningView::ImapOpeningView(wxFrame& frame, MailboxWindows& windows) : m_frame(frame), m_windows(windows) {}

void ImapOpeningView::ImapFolderListed(Mailbox mailbox) {
    m_windows.Show(MailboxOpening{std::move(mailbox), wxString()});
}

void ImapOpeningView::ImapOpeningStatus(const wxString& text) { m_frame.SetStatusText(text, 0); }
