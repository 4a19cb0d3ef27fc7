#include "core/whois/Ipv4Address.h"

#include "core/net/IpAddress.h"

#include <gtest/gtest.h>

namespace {

struct RangeCase {
    const char* address;
    const char* text;  // nullptr: not refused
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.address; }

class RefusedRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RefusedRangeTest, NamesTheRange) {
    const std::optional<uint32_t> address = ParseIpv4(GetParam().address);
    ASSERT_TRUE(address);
    const std::optional<wxString> text = RefusedRangeText(*address);
    if (GetParam().text)
        EXPECT_EQ(text, wxString(GetParam().text));
    else
        EXPECT_FALSE(text) << *text;
}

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
