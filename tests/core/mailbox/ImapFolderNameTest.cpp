// Folder names between the user and the server: modified UTF-7 both ways,
// and quoting that no name can break out of.
#include "core/mailbox/ImapFolderName.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    const char* shown;  // UTF-8
    const char* wire;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class FolderNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FolderNameTest, EncodesAndDecodesBothWays) {
    const NameCase& c = GetParam();
    EXPECT_EQ(EncodeFolderName(wxString::FromUTF8(c.shown)), c.wire);
    EXPECT_EQ(DecodeFolderName(c.wire).utf8_string(), c.shown);
}

// The examples of RFC 3501, 5.1.3, and names a Junk folder has.
INSTANTIATE_TEST_SUITE_P(
    Names, FolderNameTest,
    ::testing::Values(NameCase{"ascii", "Junk", "Junk"}, NameCase{"ampersand", "Spam & Ham", "Spam &- Ham"},
                      NameCase{"rfc example", "~peter/mail/\xe5\x8f\xb0\xe5\x8c\x97/\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
                               "~peter/mail/&U,BTFw-/&ZeVnLIqe-"},
                      NameCase{"umlauts", "Sp\xc3\xa4m", "Sp&AOQ-m"},
                      NameCase{"quotes and umlauts", "Spam \"quoted\" \xc3\x9cn\xc3\xaf" "code",
                               "Spam \"quoted\" &ANw-n&AO8-code"},
                      NameCase{"outside the basic plane", "\xf0\x9f\x93\xa7 Junk", "&2D3c5w- Junk"}),
    CaseName());

struct WireCase {
    const char* name;
    const char* wire;
};
void PrintTo(const WireCase& c, std::ostream* out) { *out << c.name; }

class InvalidFolderNameTest : public ::testing::TestWithParam<WireCase> {};

// A name that is no valid modified UTF-7 shows as the server sent it.
TEST_P(InvalidFolderNameTest, ShowsAsSent) {
    EXPECT_EQ(DecodeFolderName(GetParam().wire).utf8_string(), GetParam().wire);
}

INSTANTIATE_TEST_SUITE_P(Names, InvalidFolderNameTest,
                         ::testing::Values(WireCase{"unended run", "Sp&AOQm"}, WireCase{"ascii encoded", "&AEEAQg-"},
                                           WireCase{"slash in base64", "&AO/Q-"}, WireCase{"odd bytes", "&AO-"},
                                           WireCase{"padding", "&AOQ=-"}),
                         CaseName());

TEST(FolderNameQuoting, EscapesQuotesAndBackslashes) {
    EXPECT_EQ(QuoteFolderName("Spam \"quoted\" \\ &ANw-"), "\"Spam \\\"quoted\\\" \\\\ &ANw-\"");
}

// A line end or a NUL would end the command early; eight-bit bytes are no
// quoted string's.
TEST(FolderNameQuoting, RefusesWhatNoQuotedStringCarries) {
    for (const std::string& bad : {std::string("Junk\r\nV9 DELETE INBOX"), std::string("Junk\n"),
                                  std::string("Ju\0nk", 5), std::string("Sp\xc3\xa4m")})
        EXPECT_FALSE(QuoteFolderName(bad).has_value()) << bad;
}

}  // namespace
