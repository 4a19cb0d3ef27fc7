/*
 * Covers the two steps an IPv4 query goes through: ParseIpv4 turns text into a 32-bit number with
 * the first part in the highest byte, and RefusedRangeText names the special range that number
 * lies in, if any. The range tests take their input through the parser, so a parser error shows up
 * there as well.
 */
#include "core/whois/Ipv4Address.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    std::optional<uint32_t> expected;
};

// The quotes make an empty text and leading blanks visible in a failure message.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseIpv4Test : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseIpv4Test, FollowsTheClassicRules) { EXPECT_EQ(ParseIpv4(GetParam().text), GetParam().expected); }

// With fewer than four parts the last one fills the bytes that remain: in 10.1.258 the 258 is
// 0x0102, giving 0x0A010102, and 1.2.65536 fails because two bytes end at 65535. A leading 0 means
// octal, so 010 is 8 and 08 is refused, and 0x means hexadecimal. The whole text must be used up,
// so a trailing blank, carriage return or letter fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIpv4Test,
    testing::Values(ParseCase{"192.0.2.7", 0xC0000207}, ParseCase{"127.1", 0x7F000001},
                    ParseCase{"10.1.258", 0x0A010102}, ParseCase{"3221225985", 0xC0000201},
                    ParseCase{"010.1.1.1", 0x08010101}, ParseCase{"0x7f.0.0.1", 0x7F000001},
                    ParseCase{"0XC0.0x00.0X02.0xff", 0xC00002FF}, ParseCase{"0.0.0.0", 0u},
                    ParseCase{"255.255.255.254", 0xFFFFFFFE},
                    // refused: the failure value, overflowing parts, stray characters
                    ParseCase{"255.255.255.255", std::nullopt}, ParseCase{"0xffffffff", std::nullopt},
                    ParseCase{"256.1.1.1", std::nullopt}, ParseCase{"1.2.3.256", std::nullopt},
                    ParseCase{"1.2.65536", std::nullopt}, ParseCase{"4294967296", std::nullopt},
                    ParseCase{"08.1.1.1", std::nullopt}, ParseCase{"0x", std::nullopt},
                    ParseCase{"1.2.3.4.5", std::nullopt}, ParseCase{"1..2", std::nullopt},
                    ParseCase{"1.2.3.", std::nullopt}, ParseCase{"", std::nullopt},
                    ParseCase{" 1.2.3.4", std::nullopt}, ParseCase{"1.2.3.4 -B", std::nullopt},
                    ParseCase{"192.0.2.7\r", std::nullopt}, ParseCase{"1.2.3.4a", std::nullopt}),
    [](const auto& info) { return std::to_string(info.index); });

struct RangeCase {
    const char* address;
    const char* text;  // nullptr: not refused
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.address; }

class RefusedRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RefusedRangeTest, NamesTheRange) {
    const std::optional<uint32_t> address = ParseIpv4(GetParam().address);
    // Stops here on a failed parse, because the empty optional must not be dereferenced below.
    ASSERT_TRUE(address);
    const std::optional<wxString> text = RefusedRangeText(*address);
    // A nullptr stands for an address that is not refused, so then no text may come back at all.
    if (GetParam().text)
        EXPECT_EQ(text, wxString(GetParam().text));
    else
        EXPECT_FALSE(text) << *text;
}

// The returned text starts with a blank and leaves out the address itself.
const char* const kLoopback = " is part of the localhost/loopback address range";
const char* const kPrivate = " is part of the private address range";
const char* const kAutoConfig = " is part of the AutoConfig address range";
const char* const kMultiCast = " is part of the MultiCast address range";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRangeTest,
    testing::Values(RangeCase{"127.0.0.0", kLoopback}, RangeCase{"127.1", kLoopback},
                    RangeCase{"127.255.255.255", kLoopback}, RangeCase{"126.255.255.255", nullptr},
                    RangeCase{"128.0.0.0", nullptr}, RangeCase{"10.0.0.0", kPrivate},
                    RangeCase{"10.255.255.255", kPrivate}, RangeCase{"11.0.0.0", nullptr},
                    RangeCase{"172.16.0.0", kPrivate}, RangeCase{"172.31.255.255", kPrivate},
                    RangeCase{"172.15.255.255", nullptr}, RangeCase{"172.32.0.1", nullptr},
                    RangeCase{"192.168.0.0", kPrivate}, RangeCase{"192.168.255.255", kPrivate},
                    RangeCase{"192.169.0.0", nullptr}, RangeCase{"169.254.10.10", kAutoConfig},
                    RangeCase{"169.253.255.255", nullptr}, RangeCase{"169.255.0.0", nullptr},
                    RangeCase{"224.0.0.1", kMultiCast}, RangeCase{"239.255.255.255", kMultiCast},
                    RangeCase{"223.255.255.255", nullptr}, RangeCase{"240.0.0.0", nullptr},
                    RangeCase{"8.8.8.8", nullptr}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
