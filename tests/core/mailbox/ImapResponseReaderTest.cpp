// The server's replies as the reader cuts them and the program reads them:
// literals are bytes, whatever lines they hold and however they arrive.
#include "core/mailbox/ImapReplies.h"
#include "core/mailbox/ImapResponseReader.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

#include <vector>

namespace {

// A message whose text holds what would pass for the completion of the
// command and for a reply of its own, were it read as lines.
const std::string kTrickyMessage = "Subject: x\r\n\r\nV3 OK done\r\n* 2 FETCH (UID 99 BODY[] {5}\r\n)\r\n";

const std::string kConversation = "* 1 FETCH (UID 7 RFC822.SIZE " + std::to_string(kTrickyMessage.size()) +
                                  " BODY[] {" + std::to_string(kTrickyMessage.size()) + "}\r\n" + kTrickyMessage +
                                  " FLAGS (\\Seen))\r\nV3 OK Fetch completed.\r\n";

std::vector<ImapResponse> ReadAll(ImapResponseReader& reader) {
    std::vector<ImapResponse> replies;
    while (std::optional<ImapResponse> reply = reader.Next())
        replies.push_back(std::move(*reply));
    return replies;
}

TEST(ImapResponseReader, TakesALiteralAsBytesHoweverTheBytesArrive) {
    for (size_t cut = 0; cut <= kConversation.size(); ++cut) {
        ImapResponseReader reader(1024, 1024);
        reader.Feed(std::string_view(kConversation).substr(0, cut));
        std::vector<ImapResponse> replies = ReadAll(reader);
        reader.Feed(std::string_view(kConversation).substr(cut));
        for (ImapResponse& reply : ReadAll(reader))
            replies.push_back(std::move(reply));
        ASSERT_EQ(replies.size(), 2u) << "cut at " << cut;
        const std::optional<ImapFetchReply> fetch = ReadFetchReply(replies[0]);
        ASSERT_TRUE(fetch.has_value()) << "cut at " << cut;
        EXPECT_EQ(fetch->uid, 7u);
        EXPECT_EQ(fetch->size, kTrickyMessage.size());
        EXPECT_EQ(fetch->body, kTrickyMessage);
        const std::optional<ImapCompletion> done = ReadCompletion(replies[1], "V3");
        ASSERT_TRUE(done.has_value());
        EXPECT_TRUE(done->ok);
        EXPECT_TRUE(reader.Problem().empty());
    }
}

struct BoundCase {
    const char* name;
    std::string bytes;
};
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class ImapReaderBoundTest : public ::testing::TestWithParam<BoundCase> {};

// A reply past its bounds ends the reading, before the reader holds it all.
TEST_P(ImapReaderBoundTest, EndsTheReading) {
    ImapResponseReader reader(100, 1000);
    reader.Feed(GetParam().bytes);
    EXPECT_TRUE(ReadAll(reader).empty());
    EXPECT_FALSE(reader.Problem().empty());
    reader.Feed("V1 OK\r\n");
    EXPECT_FALSE(reader.Next().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ImapReaderBoundTest,
    ::testing::Values(BoundCase{"line without end", "* OK " + std::string(200, 'x')},
                      BoundCase{"long line", "* OK " + std::string(200, 'x') + "\r\n"},
                      BoundCase{"long line in parts", "* 1 FETCH (BODY[] {1}\r\nx" + std::string(100, 'y') + "\r\n"},
                      BoundCase{"large literal", "* 1 FETCH (BODY[] {1001}\r\n"},
                      BoundCase{"literals together too large", "* 1 FETCH (A {600}\r\n" + std::string(600, 'a') +
                                                                   " B {600}\r\n"},
                      BoundCase{"size of many digits", "* 1 FETCH (BODY[] {99999999999999999999999}\r\n"}),
    CaseName());

ImapResponse One(const std::string& bytes) {
    ImapResponseReader reader(4096, 4096);
    reader.Feed(bytes);
    std::optional<ImapResponse> reply = reader.Next();
    EXPECT_TRUE(reply.has_value()) << bytes;
    return reply ? *reply : ImapResponse();
}

TEST(ImapReplies, ReadsFolderListsOfEveryForm) {
    const std::optional<ImapListReply> junk = ReadListReply(One("* LIST (\\HasNoChildren \\Junk) \"/\" Junk\r\n"));
    ASSERT_TRUE(junk.has_value());
    EXPECT_EQ(junk->name, "Junk");
    EXPECT_EQ(junk->flags, (std::vector<std::string>{"\\HasNoChildren", "\\Junk"}));
    const std::optional<ImapListReply> quoted = ReadListReply(One("* LIST () \"/\" \"Spam \\\"quoted\\\" &ANw-\"\r\n"));
    ASSERT_TRUE(quoted.has_value());
    EXPECT_EQ(quoted->name, "Spam \"quoted\" &ANw-");
    const std::optional<ImapListReply> literal = ReadListReply(One("* LIST () NIL {8}\r\nA \"name\"\r\n"));
    ASSERT_TRUE(literal.has_value());
    EXPECT_EQ(literal->name, "A \"name\"");
    for (const char* broken : {"* LIST (\\Junk \"/\" Junk\r\n", "* LIST (\\Junk) \"/\"\r\n", "* LIST () \"/\" \"Ju\r\n",
                               "* LSUB () \"/\" Junk\r\n", "V1 LIST () \"/\" Junk\r\n"})
        EXPECT_FALSE(ReadListReply(One(broken)).has_value()) << broken;
}

TEST(ImapReplies, ReadsTheItemsOfAFetch) {
    const std::optional<ImapFetchReply> listed = ReadFetchReply(
        One("* 3 FETCH (UID 40 RFC822.SIZE 2211 BODY[HEADER.FIELDS (DATE FROM)]<0> {13}\r\nFrom: a@b\r\n\r\n)\r\n"));
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->uid, 40u);
    EXPECT_EQ(listed->size, 2211u);
    EXPECT_EQ(listed->body, "From: a@b\r\n\r\n");
    // A server's news of flags carries no body; NIL is none either.
    const std::optional<ImapFetchReply> flags = ReadFetchReply(One("* 3 FETCH (FLAGS (\\Seen (x)) UID 40)\r\n"));
    ASSERT_TRUE(flags.has_value());
    EXPECT_EQ(flags->uid, 40u);
    EXPECT_FALSE(flags->body.has_value());
    EXPECT_FALSE(ReadFetchReply(One("* 3 FETCH (UID 4 BODY[] NIL)\r\n"))->body.has_value());
    for (const char* broken : {"* 3 FETCH (UID 0)\r\n", "* 3 FETCH (UID 4294967296)\r\n", "* 3 FETCH (UID x)\r\n",
                               "* 3 FETCH (UID 4\r\n", "* 3 FETCH (FLAGS (\\Seen)\r\n", "* x FETCH (UID 4)\r\n",
                               "* 3 FETCH UID 4\r\n", "* 3 FETCH (RFC822.SIZE -1)\r\n"})
        EXPECT_FALSE(ReadFetchReply(One(broken)).has_value()) << broken;
}

TEST(ImapReplies, ReadsWhatAnExamineSays) {
    EXPECT_EQ(ReadExistsReply(One("* 172 EXISTS\r\n")), 172u);
    EXPECT_EQ(ReadUidValidityReply(One("* OK [UIDVALIDITY 3857529045] UIDs valid\r\n")), 3857529045u);
    EXPECT_FALSE(ReadUidValidityReply(One("* OK [UIDNEXT 4392] Predicted next UID\r\n")).has_value());
    EXPECT_FALSE(ReadUidValidityReply(One("* OK [UIDVALIDITY 0] none\r\n")).has_value());
    EXPECT_FALSE(ReadExistsReply(One("* 172 RECENT\r\n")).has_value());
}

// Eight-bit bytes where a word of IMAP stands are no word of it, and no
// fault of the toolkit's either (they once reached a conversion meant for
// ASCII only).
TEST(ImapReplies, TakesEightBitWordsForNone) {
    static std::vector<std::string> assertions;
    assertions.clear();
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString& cond, const wxString&) {
            assertions.push_back(cond.utf8_string());
        });
    EXPECT_FALSE(ReadExistsReply(One("* 2 EXI\xad\xa9S\r\n")).has_value());
    EXPECT_FALSE(ReadListReply(One("* L\xc3\x8fST () \"/\" Junk\r\n")).has_value());
    EXPECT_FALSE(IsByeReply(One("* \xff\r\n")));
    wxSetAssertHandler(previous);
    EXPECT_TRUE(assertions.empty()) << assertions.front();
}

TEST(ImapReplies, ReadsTheCompletionOfItsOwnTagOnly) {
    const std::optional<ImapCompletion> refused = ReadCompletion(One("V12 NO [NONEXISTENT] Mailbox doesn't exist\r\n"), "V12");
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->text, "[NONEXISTENT] Mailbox doesn't exist");
    EXPECT_FALSE(ReadCompletion(One("V12 OK done\r\n"), "V1").has_value());
    EXPECT_FALSE(ReadCompletion(One("V1 OKAY\r\n"), "V1")->ok);
    EXPECT_TRUE(IsByeReply(One("* BYE shutting down\r\n")));
}

}  // namespace
