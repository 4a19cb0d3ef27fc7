#include "core/whois/SelectionTrim.h"

#include <gtest/gtest.h>

TEST(SelectionTrim, KeepsTheAddressBetweenItsFirstAndLastDigit) {
    EXPECT_EQ(TrimToDigits("([192.0.2.7])"), "192.0.2.7");
    EXPECT_EQ(TrimToDigits("a 192.0.2.7,"), "192.0.2.7");
    EXPECT_EQ(TrimToDigits("x.y"), "");
    EXPECT_EQ(TrimToDigits(""), "");
    EXPECT_EQ(TrimToDigits(L"\u0663 1\u0663"), "1");  // only ASCII digits count
}

TEST(SelectionTrim, KeepsTheAddressOfEitherFamily) {
    const struct {
        const char* selection;
        const char* address;
    } cases[] = {
        {"[IPv6:2a00:1450:4864:20::52e])", "2a00:1450:4864:20::52e"},
        {"from mail.example ([ipv6:2001:DB8::AB])", "2001:DB8::AB"},
        {" (2a00:1450:4864:20::52e) ", "2a00:1450:4864:20::52e"},
        {"[::ffff:192.0.2.7]", "::ffff:192.0.2.7"},
        {"([192.0.2.7])", "192.0.2.7"},
        {"192.0.2.7 by", "192.0.2.7"},  // a letter that is a hexadecimal digit stays out of an IPv4 address
        {"IPv6:", ""},
        {"note: 12", "12"},  // no IPv6 address: the digits rule
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimToIpAddress(c.selection), c.address) << c.selection;
}

TEST(SelectionTrim, KeepsTheContactBetweenItsFirstAndLastLetterOrDigit) {
    EXPECT_EQ(TrimToLettersAndDigits(" <abuse@isp.example>; "), "abuse@isp.example");
    EXPECT_EQ(TrimToLettersAndDigits("'a.b-c'"), "a.b-c");
    EXPECT_EQ(TrimToLettersAndDigits(" ;<> "), "");
    EXPECT_EQ(TrimToLettersAndDigits(L"\u00E9t\u00E9@x.example\u00E9"), wxString(L"t\u00E9@x.example"));
}
