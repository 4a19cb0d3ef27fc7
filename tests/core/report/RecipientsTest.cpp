#include "core/report/Recipients.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitRecipients, SplitsAtSemicolonsOnlyWhenSeveralAreAllowed) {
    using List = std::vector<wxString>;
    EXPECT_EQ(SplitRecipients("a@x;b@y", false), List{"a@x;b@y"});
    EXPECT_EQ(SplitRecipients("a@x;b@y", true), (List{"a@x", "b@y"}));
    EXPECT_EQ(SplitRecipients("a@x; b@y", true), (List{"a@x", " b@y"}));
    EXPECT_EQ(SplitRecipients("a@x;;b@y", true), (List{"a@x", "", "b@y"}));
    EXPECT_EQ(SplitRecipients("a@x;", true), List{"a@x"});
}

TEST(FirstLine, EndsAtTheFirstLineFeed) {
    EXPECT_EQ(FirstLine("a@x\nb@y"), "a@x");
    EXPECT_EQ(FirstLine("a@x\r\nb@y"), "a@x");
    EXPECT_EQ(FirstLine("a@x\rRCPT"), "a@x\rRCPT");  // left for the line-break check
    EXPECT_EQ(FirstLine("a@x"), "a@x");
}

}  // namespace
