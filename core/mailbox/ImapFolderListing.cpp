#include "core/mailbox/ImapFolderListing.h"

#include "core/mailbox/ImapExamine.h"
#include "core/mailbox/ImapFolderName.h"
#include "core/mailbox/ImapReplies.h"
#include "core/mailbox/ListFields.h"

#include <wx/intl.h>

#include <algorithm>
#include <unordered_set>

namespace {

// The fields a list shows, and no more of a header than is read for them.
std::string FetchListFields(size_t first, size_t last) {
    return "FETCH " + std::to_string(first) + ":" + std::to_string(last) +
           " (UID RFC822.SIZE BODY.PEEK[HEADER.FIELDS (DATE FROM SUBJECT MESSAGE-ID)]<0." +
           std::to_string(kListHeaderBytes) + ">)";
}

// Replies the server may add to a batch's (flag changes, new messages).
constexpr size_t kExtraReplies = 100;

}  // namespace

ImapFolderOpening ListImapFolder(const ImapAccount& account, const std::string& wireName, const CancelFlag& cancel,
                                 const ImapListProgress& progress, const ImapLimits& limits) {
    ImapFolderOpening opening;
    const auto fail = [&](const ImapStep& step) {
        opening.cancelled = step.cancelled;
        opening.problem = step.problem;
        return opening;
    };
    ImapConnection connection(limits, cancel);
    if (const ImapStep opened = connection.Open(account); !opened.ok)
        return fail(opened);
    const ImapExamined examined = ExamineImapFolder(connection, wireName, limits);
    if (!examined.step.ok)
        return fail(examined.step);
    if (examined.messages > limits.maxMessages) {
        opening.problem = wxString::Format(_("the folder holds %u messages, more than the %zu the program lists"),
                                           examined.messages, limits.maxMessages);
        return opening;
    }

    Mailbox mailbox;
    mailbox.kind = MailboxKind::Imap;
    mailbox.path = DecodeFolderName(wireName);
    mailbox.imap = std::make_shared<const ImapFolderAddress>(ImapFolderAddress{account, wireName});
    mailbox.entries.reserve(examined.messages);
    std::unordered_set<uint32_t> listed;
    const size_t batch = std::max<size_t>(limits.batchMessages, 1);
    for (size_t first = 1; first <= examined.messages; first += batch) {
        const size_t last = std::min<size_t>(first + batch - 1, examined.messages);
        const ImapStep step =
            connection.Run(FetchListFields(first, last), kListHeaderBytes, last - first + 1 + kExtraReplies,
                           [&](const ImapResponse& reply) {
                               const std::optional<ImapFetchReply> fetch = ReadFetchReply(reply);
                               // Replies without the header are the server's news
                               // of flags, not the messages asked for.
                               if (!fetch || !fetch->uid || !fetch->body || !listed.insert(*fetch->uid).second)
                                   return;
                               MailboxEntry entry;
                               entry.uid = *fetch->uid;
                               entry.uidValidity = examined.uidValidity;
                               entry.size = fetch->size.value_or(0);
                               entry.fields = ReadListFields(*fetch->body);
                               mailbox.entries.push_back(std::move(entry));
                           });
        if (!step.ok)
            return fail(step);
        if (progress)
            progress(mailbox.entries.size(), examined.messages);
    }
    opening.mailbox = std::move(mailbox);
    return opening;
}
