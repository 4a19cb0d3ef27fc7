// What the main window shows of an IMAP folder's opening: its state in the
// status bar, the folder listed in a batch window of its own.
#pragma once

#include "frame/ImapOpeningListener.h"

class MailboxWindows;
class wxFrame;

class ImapOpeningView : public ImapOpeningListener {
public:
    ImapOpeningView(wxFrame& frame, MailboxWindows& windows);

    void ImapFolderListed(Mailbox mailbox) override;
    void ImapOpeningStatus(const wxString& text) override;

private:
    wxFrame& m_frame;
    MailboxWindows& m_windows;
};
