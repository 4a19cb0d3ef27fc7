// The text of one listed message, read when it is needed. The mbox file,
// or the connection to an IMAP folder's server, stays open between reads,
// so listing the sources of 10,000 messages opens it once.
#pragma once

#include "core/config/FileOnDisk.h"
#include "core/mailbox/Mailbox.h"
#include "core/message/MessageFile.h"
#include "core/net/Waiting.h"

#include <memory>
#include <optional>

class ImapMessageReader;

class MailboxReader {
public:
    // cancel ends a read from an IMAP server wherever it waits.
    explicit MailboxReader(const Mailbox& mailbox, const CancelFlag* cancel = nullptr);
    ~MailboxReader();

    // The message decoded as a message file is (MessageFile.h), its line
    // ends made LF. A message of more than maxBytes as stored is refused
    // before it is read, as a message file of that size is.
    MessageFileOutcome Read(size_t index, size_t maxBytes);

private:
    MessageFileOutcome ReadFromMbox(const MailboxEntry& entry, size_t maxBytes);
    MessageFileOutcome ReadFromImap(const MailboxEntry& entry, size_t maxBytes);

    const Mailbox& m_mailbox;
    std::optional<RegularFile> m_mbox;  // opened at the first read
    const CancelFlag m_neverCancelled;
    const CancelFlag& m_cancel;
    std::unique_ptr<ImapMessageReader> m_imap;  // connected at the first read
};
