#include "core/mailbox/MailboxReader.h"

#include "core/mailbox/ImapMessageReader.h"
#include "core/mailbox/MboxText.h"
#include "core/message/PreparedMessage.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <string>

#include <unistd.h>

MailboxReader::MailboxReader(const Mailbox& mailbox, const CancelFlag* cancel)
    : m_mailbox(mailbox), m_cancel(cancel ? *cancel : m_neverCancelled) {}

MailboxReader::~MailboxReader() = default;

MessageFileOutcome MailboxReader::Read(size_t index, size_t maxBytes) {
    MessageFileOutcome outcome;
    if (index >= m_mailbox.entries.size()) {
        outcome.problem = _("the mailbox has no such message");
        return outcome;
    }
    const MailboxEntry& entry = m_mailbox.entries[index];
    if (m_mailbox.kind == MailboxKind::Mbox)
        return ReadFromMbox(entry, maxBytes);
    if (m_mailbox.kind == MailboxKind::Imap)
        return ReadFromImap(entry, maxBytes);
    outcome = ReadMessageFile(entry.path, maxBytes);
    if (outcome.text)
        UseLineFeeds(*outcome.text);
    return outcome;
}

MessageFileOutcome MailboxReader::ReadFromMbox(const MailboxEntry& entry, size_t maxBytes) {
    MessageFileOutcome outcome;
    if (entry.size > maxBytes) {
        outcome.problem = TooLargeText(maxBytes);
        return outcome;
    }
    if (!m_mbox || !m_mbox->IsOpen()) {
        m_mbox.emplace(OpenRegularFile(m_mailbox.path, O_RDONLY));
        if (!m_mbox->IsOpen()) {
            outcome.problem = m_mbox->missing ? _("there is no such file") : m_mbox->problem;
            return outcome;
        }
    }
    std::string stored(static_cast<size_t>(entry.size), '\0');
    size_t got = 0;
    while (got < stored.size()) {
        const ssize_t n = ::pread(m_mbox->file.Get(), stored.data() + got, stored.size() - got,
                                  static_cast<off_t>(entry.offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            outcome.problem = wxSysErrorMsgStr(errno);
            return outcome;
        }
        if (n == 0) {
            outcome.problem = _("the mailbox file has changed since it was listed: open it again");
            return outcome;
        }
        got += static_cast<size_t>(n);
    }
    outcome.text = DecodeMessageBytes(MboxMessageBytes(stored, m_mailbox.variant));
    UseLineFeeds(*outcome.text);
    return outcome;
}

MessageFileOutcome MailboxReader::ReadFromImap(const MailboxEntry& entry, size_t maxBytes) {
    MessageFileOutcome outcome;
    if (entry.size > maxBytes) {
        outcome.problem = TooLargeText(maxBytes);
        return outcome;
    }
    if (!m_mailbox.imap) {
        outcome.problem = _("the mailbox has no such message");
        return outcome;
    }
    if (!m_imap)
        m_imap = std::make_unique<ImapMessageReader>(*m_mailbox.imap, m_cancel);
    outcome = m_imap->Read(entry.uid, entry.uidValidity, maxBytes);
    if (outcome.text)
        UseLineFeeds(*outcome.text);
    return outcome;
}
