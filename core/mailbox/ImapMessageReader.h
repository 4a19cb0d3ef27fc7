// The messages of a listed IMAP folder, read one by one when they are
// needed, over one connection that stays open between reads. Read-only
// as the listing is: the folder is examined, the message fetched with
// BODY.PEEK.
#pragma once

#include "core/mailbox/ImapAccount.h"
#include "core/mailbox/ImapConnection.h"
#include "core/message/MessageFile.h"

#include <memory>

class ImapMessageReader {
public:
    ImapMessageReader(const ImapFolderAddress& address, const CancelFlag& cancel, const ImapLimits& limits = {});
    ~ImapMessageReader();

    // The message as a message file is read (MessageFile.h). One of more
    // than maxBytes is refused.
    MessageFileOutcome Read(uint32_t uid, uint32_t uidValidity, size_t maxBytes);

private:
    // Connects and examines the folder unless that is done.
    ImapStep Ready(uint32_t uidValidity);

    const ImapFolderAddress& m_address;
    const CancelFlag& m_cancel;
    const ImapLimits m_limits;
    std::unique_ptr<ImapConnection> m_connection;
};
