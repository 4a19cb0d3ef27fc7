/*
 * Checks how the text of a 'To:' line becomes a list of recipients and which entries are refused.
 * SplitRecipients cuts and tidies the text but judges nothing; RecipientRefusal then finds the
 * first entry that is no usable address and words the message. The smaller helpers for bare
 * addresses, domains and first lines are tested on their own below.
 */
#include "core/report/Recipients.h"

#include "core/report/MailAddress.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<wxString>;

// With the flag set, semicolons and commas both separate. Text of blanks and separators alone
// gives an empty list, not a list with an empty entry.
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
    // Two entries are bad, "abuse@" and "postmaster"; the message has to quote the earlier one.
    const auto refusal = RecipientRefusal({"a@example.net", "abuse@", "postmaster"}, true);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->StartsWith("The recipient \"abuse@\" is not an e-mail address,")) << *refusal;
    // What SplitRecipients leaves as one entry when a single recipient is allowed. It fails as an
    // address, and the message then points to the option.
    const auto together = RecipientRefusal({"a@example.net;b@example.org"}, false);
    ASSERT_TRUE(together);
    EXPECT_TRUE(together->Contains("allow multiple recipients")) << *together;
}

// An address from a WhoIs answer may hold what turns text around or hides
// in it, or run to thousands of characters: refused before connecting, and
// quoted so that the message shows it as it is, in one short line.
TEST(RecipientRefusal, RefusesWhatIsNotWhatItLooksLikeAndQuotesItVisibly) {
    // The texts are compared as beginnings, so a row may stop before the end of the message. In
    // the last row the quoted address is cut short, but the length named is the full 10000.
    const struct {
        wxString recipient;
        const char* refusal;
    } cases[] = {
        {wxString::FromUTF8("abuse@ten.\u202Egro.elpmaxe"),
         "The recipient \"abuse@ten.<U+202E>gro.elpmaxe\" cannot be used: it holds an invisible control or "
         "format character (U+202E).\nThe report was not sent. Please correct the 'To:' line."},
        {wxString::FromUTF8("abuse@exämple.net"), "The recipient \"abuse@exämple.net\" cannot be used: it holds "
                                                  "a character outside ASCII (U+00E4, \"ä\")"},
        {wxString('x', 10000) + "@example.net",
         "The recipient \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" "
         "cannot be used: the part before the \"@\" is 10000 characters long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // A good address goes first, so the check has to get past it to the bad one.
        const auto refusal = RecipientRefusal({"first@example.net", c.recipient}, true);
        ASSERT_TRUE(refusal);
        // The expected text holds an umlaut, so it is converted as UTF-8 and not by the current
        // locale.
        EXPECT_TRUE(refusal->StartsWith(wxString::FromUTF8(c.refusal))) << *refusal;
    }
}

TEST(IsMailAddress, AcceptsOnlyWhatTheEnvelopeAndHeadersCanCarry) {
    for (const char* good : {"abuse@example.net", "a.b+c@sub.example.org", "x@localhost"})
        EXPECT_TRUE(IsMailAddress(good)) << good;
    // Among these are an empty part on either side of the "@", a second "@", empty labels in the
    // domain, a leading dot, and a trailing carriage return, which would break the line it is
    // written into.
    for (const char* bad : {"", "abuse@", "@example.net", "abuse", "a b@example.net", "a@b@example.net",
                            "<a@example.net>", "a@example.net>", "a@exa mple.net", "a@.example.net",
                            "a@example..net", "a;b@example.net", ".a@example.net", "a@example.net\r"})
        EXPECT_FALSE(IsMailAddress(bad)) << bad;
}

// Blanks go both outside and inside the brackets. A bracket without its partner stays, so that the
// address check refuses the text.
TEST(BareAddress, TakesOffBlanksAndOnePairOfBrackets) {
    EXPECT_EQ(BareAddress(" <me@example.org> "), "me@example.org");
    EXPECT_EQ(BareAddress("< me@example.org >"), "me@example.org");
    EXPECT_EQ(BareAddress("me@example.org"), "me@example.org");
    EXPECT_EQ(BareAddress("<me@example.org"), "<me@example.org");
    EXPECT_EQ(DomainOf("me@example.org"), "example.org");
    // Text without an "@" has no domain and gives an empty string.
    EXPECT_EQ(DomainOf("me"), "");
}

// A carriage return is dropped when it stands right before the line feed: "a@x\r\nb@y" gives
// "a@x". Text without a line feed comes back whole.
TEST(FirstLine, EndsAtTheFirstLineFeed) {
    EXPECT_EQ(FirstLine("a@x\nb@y"), "a@x");
    EXPECT_EQ(FirstLine("a@x\r\nb@y"), "a@x");
    EXPECT_EQ(FirstLine("a@x\rRCPT"), "a@x\rRCPT");  // left for the line-break check
    EXPECT_EQ(FirstLine("a@x"), "a@x");
}

}  // namespace
