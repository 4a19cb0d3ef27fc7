#include "core/mailbox/ImapFolders.h"

#include "core/mailbox/ImapConnection.h"
#include "core/mailbox/ImapFolderName.h"
#include "core/mailbox/ImapReplies.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

bool HasFlag(const ImapListReply& list, const wxString& flag) {
    return std::any_of(list.flags.begin(), list.flags.end(),
                       [&](const std::string& f) { return wxString::FromUTF8(f).IsSameAs(flag, false); });
}

// The last level of a folder's name: "Junk" of "INBOX/Junk" or "INBOX.Junk".
bool IsNamedForSpam(const wxString& name) {
    const wxString last = name.AfterLast('/').AfterLast('.');
    return last.IsSameAs("Junk", false) || last.IsSameAs("Spam", false);
}

}  // namespace

ImapFolderList ListImapFolders(const ImapAccount& account, const CancelFlag& cancel, const ImapLimits& limits) {
    ImapFolderList list;
    ImapConnection connection(limits, cancel);
    std::vector<ImapFolder> flagged, named, others;
    ImapStep step = connection.Open(account);
    if (step.ok)
        step = connection.Run("LIST \"\" \"*\"", limits.maxLineBytes, limits.maxFolders, [&](const ImapResponse& reply) {
            const std::optional<ImapListReply> folder = ReadListReply(reply);
            if (!folder || HasFlag(*folder, "\\Noselect") || HasFlag(*folder, "\\NonExistent"))
                return;
            ImapFolder found{DecodeFolderName(folder->name), folder->name, false};
            if (HasFlag(*folder, "\\Junk")) {
                found.junk = true;
                flagged.push_back(std::move(found));
            } else if (IsNamedForSpam(found.name)) {
                found.junk = true;
                named.push_back(std::move(found));
            } else {
                others.push_back(std::move(found));
            }
        });
    if (!step.ok) {
        list.cancelled = step.cancelled;
        list.problem = step.problem;
        return list;
    }
    list.folders = std::move(flagged);
    list.folders.insert(list.folders.end(), named.begin(), named.end());
    list.folders.insert(list.folders.end(), others.begin(), others.end());
    return list;
}
