// What an IMAP server sends, however the network cuts it: the replies cut
// out of it are the same for every cut and stay within their bounds, and
// every reading of them (folder lists, fetches, completions, folder names)
// takes any bytes without harm; a folder name quoted for a command never
// ends that command.
#include "core/mailbox/ImapFolderName.h"
#include "core/mailbox/ImapReplies.h"
#include "core/mailbox/ImapResponseReader.h"
#include "fuzz/support/FuzzSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxLine = 4096;
constexpr size_t kMaxLiterals = 16 * 1024;

struct Taken {
    std::vector<ImapResponse> replies;
    bool failed = false;
};

Taken TakeReplies(const std::string& bytes, const std::vector<size_t>& readSizes) {
    ImapResponseReader reader(kMaxLine, kMaxLiterals);
    Taken taken;
    size_t at = 0;
    for (size_t read = 0; at < bytes.size(); ++read) {
        const size_t length = readSizes.empty() ? bytes.size() : readSizes[read % readSizes.size()];
        reader.Feed(std::string_view(bytes).substr(at, length));
        at += length;
        while (std::optional<ImapResponse> reply = reader.Next())
            taken.replies.push_back(std::move(*reply));
    }
    taken.failed = !reader.Problem().empty();
    return taken;
}

bool SameReplies(const std::vector<ImapResponse>& a, const std::vector<ImapResponse>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ImapResponse& x, const ImapResponse& y) {
        return x.text == y.text && x.literals == y.literals;
    });
}

void CheckFolderName(const std::string& wire) {
    const wxString shown = DecodeFolderName(wire);
    if (const std::optional<std::string> quoted = QuoteFolderName(wire)) {
        FUZZ_CHECK(quoted->find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        FUZZ_CHECK(quoted->size() >= 2 && quoted->front() == '"' && quoted->back() == '"');
    }
    // What the user sees goes back to the server as a name it can quote.
    const std::string encoded = EncodeFolderName(shown);
    FUZZ_CHECK(QuoteFolderName(encoded).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::vector<size_t> readSizes = ConsumeReadSizes(input);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const Taken whole = TakeReplies(bytes, {});
    const Taken inReads = TakeReplies(bytes, readSizes);
    FUZZ_CHECK(SameReplies(whole.replies, inReads.replies) && whole.failed == inReads.failed);

    for (const ImapResponse& reply : whole.replies) {
        FUZZ_CHECK(reply.text.size() <= kMaxLine);
        size_t literalBytes = 0;
        for (const std::string& literal : reply.literals)
            literalBytes += literal.size();
        FUZZ_CHECK(literalBytes <= kMaxLiterals);

        if (const std::optional<ImapListReply> list = ReadListReply(reply))
            CheckFolderName(list->name);
        if (const std::optional<ImapFetchReply> fetch = ReadFetchReply(reply); fetch && fetch->body) {
            // A body is one of the reply's literals or a quoted string of its text.
            FUZZ_CHECK(std::find(reply.literals.begin(), reply.literals.end(), *fetch->body) != reply.literals.end() ||
                       fetch->body->size() < reply.text.size());
            FUZZ_CHECK(!fetch->uid || *fetch->uid != 0);
        }
        ReadExistsReply(reply);
        if (const std::optional<uint32_t> validity = ReadUidValidityReply(reply))
            FUZZ_CHECK(*validity != 0);
        ReadCompletion(reply, "V1");
        IsByeReply(reply);
    }
    CheckFolderName(bytes);
    return 0;
}
