#include "core/message/MessageColoring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Slot = ColorSlot;

TEST(MessageColoring, PaintsTheFiveKindsInTheirOrder) {
    const std::wstring text =
        L"Received: from unknown ([10.0.0.1])\n"           // line 0, from 0
        L"From: Unknown <bob@spam.test>\n"                 // line 1, from 36
        L"Go to http://spam.test/buy/bob@spam.test\n";     // line 2, from 66
    const MessageColoring coloring = ComputeMessageColoring(text);
    const std::vector<ColorSpan> expected = {
        {15, 7, Slot::Unknown}, {0, 14, Slot::Received}, {51, 13, Slot::Email},
        {93, 13, Slot::Email},  {72, 24, Slot::Url},     {23, 12, Slot::BracketedIp},
    };
    EXPECT_EQ(coloring.spans, expected);
}

TEST(MessageColoring, LaterKindsWinWhereSpansOverlap) {
    // The mailbox behind the URL's last slash ends up in the URL colour, the
    // rest of the address keeps the e-mail colour.
    const std::wstring text = L"http://a.test/x/bob@c.test unknown";
    const std::string styles = PaintStyleBytes(text, ComputeMessageColoring(text).spans);  // ASCII: a byte a character
    auto slotsOf = [&](std::wstring_view part) { return styles.substr(text.find(part), part.size()); };
    auto run = [](size_t length, ColorSlot slot) { return std::string(length, static_cast<char>(slot)); };
    EXPECT_EQ(slotsOf(L"http://a.test/x/bob"), run(19, Slot::Url));
    EXPECT_EQ(slotsOf(L"@c.test"), run(7, Slot::Email));
    EXPECT_EQ(slotsOf(L" "), run(1, Slot::Plain));
    EXPECT_EQ(slotsOf(L"unknown"), run(7, Slot::Unknown));
}

TEST(PaintStyleBytes, LaterSpanOverridesAndSpansPastTheEndAreClipped) {
    const std::vector<ColorSpan> spans = {{0, 4, Slot::Email}, {2, 4, Slot::Url}, {5, 10, Slot::Unknown}};
    const auto bytes = [](std::initializer_list<ColorSlot> slots) {
        std::string styles;
        for (ColorSlot slot : slots)
            styles += static_cast<char>(slot);
        return styles;
    };
    EXPECT_EQ(PaintStyleBytes(std::wstring_view(L"abcdefg"), spans),
              bytes({Slot::Email, Slot::Email, Slot::Url, Slot::Url, Slot::Url, Slot::Unknown, Slot::Unknown}));
    // Each byte of a character of two, three and four bytes takes its slot.
    EXPECT_EQ(PaintStyleBytes(std::wstring_view(L"a\u00fc\u20ac\U0001F600b\u00fc"), spans),
              bytes({Slot::Email, Slot::Email, Slot::Email, Slot::Url, Slot::Url, Slot::Url, Slot::Url, Slot::Url,
                     Slot::Url, Slot::Url, Slot::Url, Slot::Unknown, Slot::Unknown}));
    EXPECT_EQ(PaintStyleBytes(std::wstring_view(L"xy"), std::vector<ColorSpan>{}), std::string(2, '\0'));
}

}  // namespace
