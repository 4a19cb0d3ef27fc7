// A spam as pasted, identified for the report history and kept in it: its
// digest is SHA-256 in hex or nothing, the same with CR LF line ends as
// with LF, and its Message-ID and digest go into the history and come back
// as they were, so that the message is found again.
#include "core/history/ReportHistory.h"
#include "core/history/SpamIdentity.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxString text = DecodedText(data, size);
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    const SpamIdentity spam = IdentifySpam(text);
    FUZZ_CHECK(spam.contentDigest.empty() ||
               (spam.contentDigest.length() == 64 &&
                spam.contentDigest.find_first_not_of("0123456789abcdef") == wxString::npos));
    wxString crlf = text;
    crlf.Replace("\n", "\r\n");
    const SpamIdentity again = IdentifySpam(crlf);
    FUZZ_CHECK(again.contentDigest == spam.contentDigest);
    FUZZ_CHECK(again.messageId == spam.messageId);

    auto opened = ReportHistory::Open(":memory:");
    FUZZ_CHECK(std::holds_alternative<std::unique_ptr<ReportHistory>>(opened));
    ReportHistory& history = *std::get<std::unique_ptr<ReportHistory>>(opened);
    ReportRecord row;
    row.desk = "abuse@net.example";
    row.messageId = spam.messageId;
    row.contentDigest = spam.contentDigest;
    row.sourceAddress = text.Left(64);
    FUZZ_CHECK(!history.Record({row}));
    auto listed = history.List({});
    FUZZ_CHECK(std::holds_alternative<std::vector<ReportRecord>>(listed));
    const std::vector<ReportRecord>& rows = std::get<std::vector<ReportRecord>>(listed);
    FUZZ_CHECK(rows.size() == 1 && rows[0].messageId == spam.messageId && rows[0].sourceAddress == row.sourceAddress);
    auto before = history.ReportedBefore(row.desk, spam.messageId, spam.contentDigest);
    FUZZ_CHECK(std::holds_alternative<std::optional<PriorReport>>(before));
    const bool identified = !spam.messageId.empty() || !spam.contentDigest.empty();
    FUZZ_CHECK(std::get<std::optional<PriorReport>>(before).has_value() == identified);
    return 0;
}
