#include "core/history/SpamIdentity.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

const wxString kSpam =
    "Received: from mx.example.net (mx.example.net [192.0.2.7])\n"
    "\tby mail.example.org; Sun, 3 Jan 2027 10:00:00 +0000\n"
    "Delivered-To: me@example.org\n"
    "Message-ID: <cheap.pills.42@spam.example>\n"
    "Subject: Cheap pills\n"
    "\n"
    "Buy now at http://pills.example/\n"
    "\n"
    "Unsubscribe: never\n";

struct SameSpamCase {
    const char* name;
    wxString copy;
};

void PrintTo(const SameSpamCase& c, std::ostream* os) { *os << c.name; }

class SameSpam : public testing::TestWithParam<SameSpamCase> {};

TEST_P(SameSpam, HasTheSameDigest) {
    const SpamIdentity original = IdentifySpam(kSpam);
    ASSERT_FALSE(original.contentDigest.empty());
    EXPECT_EQ(IdentifySpam(GetParam().copy).contentDigest, original.contentDigest);
}

wxString Replaced(wxString text, const wxString& from, const wxString& to) {
    text.Replace(from, to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameSpam,
    testing::Values(
        SameSpamCase{"CR LF line ends", Replaced(kSpam, "\n", "\r\n")},
        SameSpamCase{"CR line ends", Replaced(kSpam, "\n", "\r")},
        SameSpamCase{"another delivery's header",
                     "Received: from relay.example.com ([203.0.113.5])\n"
                     "Return-Path: <bounce@spam.example>\n"
                     "X-Spam-Score: 9.1\n"
                     "Subject: Cheap pills\n"
                     "\n"
                     "Buy now at http://pills.example/\n\nUnsubscribe: never\n"},
        SameSpamCase{"blanks at line ends", Replaced(kSpam, "pills.example/\n", "pills.example/  \t\n")},
        SameSpamCase{"empty lines around the body",
                     Replaced(Replaced(kSpam, "Pills\n\n", "Pills\n\n\n\n"), "never\n", "never\n\n\n")},
        SameSpamCase{"no line end at the end", Replaced(kSpam, "never\n", "never")}),
    CaseName());

TEST(SpamIdentity, AnotherBodyIsAnotherSpam) {
    const SpamIdentity original = IdentifySpam(kSpam);
    EXPECT_NE(IdentifySpam(Replaced(kSpam, "Buy now", "Buy today")).contentDigest, original.contentDigest);
    EXPECT_NE(IdentifySpam(Replaced(kSpam, "\nUnsubscribe", "Unsubscribe")).contentDigest, original.contentDigest)
        << "an empty line inside the body counts";
    EXPECT_NE(IdentifySpam(Replaced(kSpam, "Buy now", " Buy now")).contentDigest, original.contentDigest)
        << "blanks at the start of a line count";
}

TEST(SpamIdentity, TheMessageIdIsReadFromTheHeaderOnly) {
    EXPECT_EQ(IdentifySpam(kSpam).messageId, "cheap.pills.42@spam.example");
    EXPECT_EQ(IdentifySpam(Replaced(kSpam, "\n", "\r\n")).messageId, "cheap.pills.42@spam.example");
    EXPECT_EQ(IdentifySpam("Message-Id:\n <folded@spam.example>\n\nbody\n").messageId, "folded@spam.example");
    EXPECT_EQ(IdentifySpam("Subject: x\n\nMessage-ID: <in.the.body@spam.example>\n").messageId, "");
}

TEST(SpamIdentity, AMessageWithoutBodyHasNoDigest) {
    EXPECT_EQ(IdentifySpam("Subject: header only\nMessage-ID: <h@spam.example>\n").contentDigest, "");
    EXPECT_EQ(IdentifySpam("Subject: x\n\n \n\t\n").contentDigest, "");
    EXPECT_EQ(IdentifySpam("").contentDigest, "");
    EXPECT_EQ(IdentifySpam("").messageId, "");
}

}  // namespace
