// The folders of the user's IMAP account, the likely homes of spam first.
#pragma once

#include "core/mailbox/ImapAccount.h"
#include "core/net/Waiting.h"

#include <wx/string.h>

#include <string>
#include <vector>

struct ImapFolder {
    wxString name;     // to show, decoded
    std::string wire;  // as the server knows it
    bool junk = false; // the server marks it \Junk, or it is named Junk or Spam
};

struct ImapFolderList {
    std::vector<ImapFolder> folders;
    bool cancelled = false;
    wxString problem;  // why there is no list, for the user
};

// The folders that can be opened: those the server marks \Junk first,
// then those named "Junk" or "Spam", then the others in the server's
// order.
ImapFolderList ListImapFolders(const ImapAccount& account, const CancelFlag& cancel, const ImapLimits& limits = {});
