// An IMAP folder listed as a mailbox: each message's UID, size and list
// fields, fetched from the header fields only, a batch of messages per
// request. The folder is opened read-only and headers are fetched with
// BODY.PEEK, so the server marks nothing as read.
#pragma once

#include "core/mailbox/ImapAccount.h"
#include "core/mailbox/Mailbox.h"
#include "core/net/Waiting.h"

#include <functional>
#include <optional>
#include <string>

struct ImapFolderOpening {
    std::optional<Mailbox> mailbox;  // kind Imap
    bool cancelled = false;
    wxString problem;  // why there is none, for the user
};

// Called after each batch with how many messages are listed of how many in all.
using ImapListProgress = std::function<void(size_t listed, size_t total)>;

// wireName: the folder's name as the server knows it (ImapFolder::wire).
ImapFolderOpening ListImapFolder(const ImapAccount& account, const std::string& wireName, const CancelFlag& cancel,
                                 const ImapListProgress& progress = {}, const ImapLimits& limits = {});
