#include "core/report/Recipients.h"

#include "core/report/MailAddress.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<wxString>;

TEST(SplitRecipients, TrimsDropsEmptyEntriesAndTakesOffBrackets) {
    EXPECT_EQ(SplitRecipients("a@x;b@y", true), (List{"a@x", "b@y"}));
    EXPECT_EQ(SplitRecipients(" a@x ;  <b@y> ", true), (List{"a@x", "b@y"}));
    EXPECT_EQ(SplitRecipients("a@x;;b@y;", true), (List{"a@x", "b@y"}));
    EXPECT_EQ(SplitRecipients("a@x, b@y", true), (List{"a@x", "b@y"}));
    EXPECT_EQ(SplitRecipients(" ; ", true), List{});
    // One recipient allowed: the whole text, for the address check to refuse.
    EXPECT_EQ(SplitRecipients(" a@x;b@y ", false), List{"a@x;b@y"});
    EXPECT_EQ(SplitRecipients("<a@x>", false), List{"a@x"});
    EXPECT_EQ(SplitRecipients("  ", false), List{});
}

TEST(RecipientRefusal, NamesTheFirstEntryThatIsNotAnAddress) {
    EXPECT_EQ(RecipientRefusal({"a@example.net", "b@example.org"}, true), std::nullopt);
    const auto refusal = RecipientRefusal({"a@example.net", "abuse@", "postmaster"}, true);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->StartsWith("The recipient \"abuse@\" is not an e-mail address,")) << *refusal;
    const auto together = RecipientRefusal({"a@example.net;b@example.org"}, false);
    ASSERT_TRUE(together);
    EXPECT_TRUE(together->Contains("allow multiple recipients")) << *together;
}

TEST(IsMailAddress, AcceptsOnlyWhatTheEnvelopeAndHeadersCanCarry) {
    for (const char* good : {"abuse@example.net", "a.b+c@sub.example.org", "x@localhost"})
        EXPECT_TRUE(IsMailAddress(good)) << good;
    for (const char* bad : {"", "abuse@", "@example.net", "abuse", "a b@example.net", "a@b@example.net",
                            "<a@example.net>", "a@example.net>", "a@exa mple.net", "a@.example.net",
                            "a@example..net", "a;b@example.net", ".a@example.net", "a@example.net\r"})
        EXPECT_FALSE(IsMailAddress(bad)) << bad;
}

TEST(BareAddress, TakesOffBlanksAndOnePairOfBrackets) {
    EXPECT_EQ(BareAddress(" <me@example.org> "), "me@example.org");
    EXPECT_EQ(BareAddress("< me@example.org >"), "me@example.org");
    EXPECT_EQ(BareAddress("me@example.org"), "me@example.org");
    EXPECT_EQ(BareAddress("<me@example.org"), "<me@example.org");
    EXPECT_EQ(DomainOf("me@example.org"), "example.org");
    EXPECT_EQ(DomainOf("me"), "");
}

TEST(FirstLine, EndsAtTheFirstLineFeed) {
    EXPECT_EQ(FirstLine("a@x\nb@y"), "a@x");
    EXPECT_EQ(FirstLine("a@x\r\nb@y"), "a@x");
    EXPECT_EQ(FirstLine("a@x\rRCPT"), "a@x\rRCPT");  // left for the line-break check
    EXPECT_EQ(FirstLine("a@x"), "a@x");
}

}  // namespace
