#include "core/mailbox/ImapMessageReader.h"

#include "core/mailbox/ImapExamine.h"
#include "core/mailbox/ImapReplies.h"

#include <wx/intl.h>

namespace {

// The message's reply, and the server's news of others while it sends it.
constexpr size_t kReadReplies = 100;

}  // namespace

ImapMessageReader::ImapMessageReader(const ImapFolderAddress& address, const CancelFlag& cancel,
                                     const ImapLimits& limits)
    : m_address(address), m_cancel(cancel), m_limits(limits) {}

ImapMessageReader::~ImapMessageReader() = default;

ImapStep ImapMessageReader::Ready(uint32_t uidValidity) {
    if (m_connection) {
        ImapStep step;
        step.ok = true;
        return step;
    }
    auto connection = std::make_unique<ImapConnection>(m_limits, m_cancel);
    if (const ImapStep opened = connection->Open(m_address.account); !opened.ok)
        return opened;
    ImapExamined examined = ExamineImapFolder(*connection, m_address.folder, m_limits);
    if (examined.step.ok && examined.uidValidity != uidValidity) {
        examined.step.ok = false;
        examined.step.problem = _("the folder has changed on the server since it was listed: open it again");
    }
    if (examined.step.ok)
        m_connection = std::move(connection);
    return examined.step;
}

MessageFileOutcome ImapMessageReader::Read(uint32_t uid, uint32_t uidValidity, size_t maxBytes) {
    MessageFileOutcome outcome;
    if (const ImapStep ready = Ready(uidValidity); !ready.ok) {
        outcome.problem = ready.cancelled ? wxString(_("cancelled")) : ready.problem;
        return outcome;
    }
    std::optional<std::string> message;
    const ImapStep step = m_connection->Run(
        "UID FETCH " + std::to_string(uid) + " (UID BODY.PEEK[])", maxBytes, kReadReplies,
        [&](const ImapResponse& reply) {
            std::optional<ImapFetchReply> fetch = ReadFetchReply(reply);
            if (fetch && fetch->uid == uid && fetch->body)
                message = std::move(fetch->body);
        });
    if (!step.ok) {
        // The connection is made again at the next read.
        m_connection.reset();
        outcome.problem = step.cancelled ? wxString(_("cancelled")) : step.problem;
        return outcome;
    }
    if (!message) {
        outcome.problem = _("the message is no longer on the server");
        return outcome;
    }
    outcome.text = DecodeMessageBytes(*message);
    return outcome;
}
