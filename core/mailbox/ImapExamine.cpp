#include "core/mailbox/ImapExamine.h"

#include "core/mailbox/ImapFolderName.h"
#include "core/mailbox/ImapReplies.h"

#include <wx/intl.h>

namespace {

// The replies an EXAMINE gives (FLAGS, EXISTS, RECENT and the OK codes),
// with room for more that a server may add.
constexpr size_t kExamineReplies = 100;

}  // namespace

ImapExamined ExamineImapFolder(ImapConnection& connection, const std::string& wireName, const ImapLimits& limits) {
    ImapExamined examined;
    const std::optional<std::string> quoted = QuoteFolderName(wireName);
    if (!quoted) {
        examined.step.problem = _("the folder's name cannot be sent to the server");
        return examined;
    }
    examined.step = connection.Run("EXAMINE " + *quoted, limits.maxLineBytes, kExamineReplies,
                                   [&](const ImapResponse& reply) {
                                       if (const std::optional<uint32_t> exists = ReadExistsReply(reply))
                                           examined.messages = *exists;
                                       else if (const std::optional<uint32_t> validity = ReadUidValidityReply(reply))
                                           examined.uidValidity = *validity;
                                   });
    if (examined.step.ok && examined.uidValidity == 0) {
        examined.step.ok = false;
        examined.step.problem = _("the server gave the folder no UIDVALIDITY");
    }
    return examined;
}
