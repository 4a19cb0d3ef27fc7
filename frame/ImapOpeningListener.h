// What opening an IMAP folder tells the window that owns it.
#pragma once

#include "core/mailbox/Mailbox.h"

#include <wx/string.h>

class ImapOpeningListener {
public:
    virtual void ImapFolderListed(Mailbox mailbox) = 0;
    // Where the opening is, or how it ended, for the status bar.
    virtual void ImapOpeningStatus(const wxString& text) = 0;

protected:
    ~ImapOpeningListener() = default;
};
