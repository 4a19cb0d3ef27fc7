#include "core/whois/SelectionTrim.h"

#include <gtest/gtest.h>

TEST(SelectionTrim, KeepsTheAddressBetweenItsFirstAndLastDigit) {
    EXPECT_EQ(TrimToDigits("([192.0.2.7])"), "192.0.2.7");
    EXPECT_EQ(TrimToDigits("a 192.0.2.7,"), "192.0.2.7");
    EXPECT_EQ(TrimToDigits("x.y"), "");
    EXPECT_EQ(TrimToDigits(""), "");
    EXPECT_EQ(TrimToDigits(L"\u0663 1\u0663"), "1");  // only ASCII digits count
}

TEST(SelectionTrim, KeepsTheContactBetweenItsFirstAndLastLetterOrDigit) {
    EXPECT_EQ(TrimToLettersAndDigits(" <abuse@isp.example>; "), "abuse@isp.example");
    EXPECT_EQ(TrimToLettersAndDigits("'a.b-c'"), "a.b-c");
    EXPECT_EQ(TrimToLettersAndDigits(" ;<> "), "");
    EXPECT_EQ(TrimToLettersAndDigits(L"\u00E9t\u00E9@x.example\u00E9"), wxString(L"t\u00E9@x.example"));
}
