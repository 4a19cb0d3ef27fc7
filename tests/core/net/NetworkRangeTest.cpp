#include "core/net/NetworkRange.h"

#include <gtest/gtest.h>

namespace {

struct RangeCase {
    const char* written;
    const char* first;  // nullptr: no range
    const char* last;
};

TEST(NetworkRange, ReadsTheFormsRegistriesWrite) {
    const RangeCase cases[] = {
        {"192.0.2.0 - 192.0.2.255", "192.0.2.0", "192.0.2.255"},       // RIPE, APNIC, AFRINIC inetnum
        {"198.51.100.0-198.51.100.127", "198.51.100.0", "198.51.100.127"},
        {"  203.0.113.0 -  203.0.113.9 ", "203.0.113.0", "203.0.113.9"},
        {"10.20.0.0/14", "10.20.0.0", "10.23.255.255"},                // LACNIC, JPNIC, KRNIC blocks
        {"10.21.3.4/14", "10.20.0.0", "10.23.255.255"},                // host bits given
        {"200.160/20", "200.160.0.0", "200.160.15.255"},               // LACNIC's zero bytes left out
        {"177/8", nullptr, nullptr},                                   // one number is no address
        {"200.160./20", nullptr, nullptr},
        {"2001:db8::/32", "2001:db8::", "2001:db8:ffff:ffff:ffff:ffff:ffff:ffff"},
        {"2001:db8:1:: - 2001:db8:1:ffff:ffff:ffff:ffff:ffff", "2001:db8:1::",
         "2001:db8:1:ffff:ffff:ffff:ffff:ffff"},
        {"0.0.0.0/0", "0.0.0.0", "255.255.255.255"},
        {"192.0.2.7", "192.0.2.7", "192.0.2.7"},
        {"192.0.2.9 - 192.0.2.1", nullptr, nullptr},                   // the wrong way round
        {"192.0.2.0 - 2001:db8::", nullptr, nullptr},                  // two families
        {"192.0.2 - 192.0.3", nullptr, nullptr},                       // no dotted quads
        {"192.0.2.0/33", nullptr, nullptr},
        {"not a range", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const RangeCase& c : cases) {
        const auto range = ParseNetworkRange(c.written);
        if (!c.first) {
            EXPECT_FALSE(range) << c.written;
            continue;
        }
        ASSERT_TRUE(range) << c.written;
        EXPECT_EQ(range->first.ToString(), c.first) << c.written;
        EXPECT_EQ(range->last.ToString(), c.last) << c.written;
    }
}

TEST(NetworkRange, HoldsTheAddressesBetweenItsEndsOfItsFamilyOnly) {
    const auto range = ParseNetworkRange("192.0.2.16 - 192.0.2.31");
    ASSERT_TRUE(range);
    for (const char* inside : {"192.0.2.16", "192.0.2.20", "192.0.2.31", "::ffff:192.0.2.20"})
        EXPECT_TRUE(range->Contains(*ParseIpAddress(inside))) << inside;
    for (const char* outside : {"192.0.2.15", "192.0.2.32", "193.0.2.20", "::c000:214", "2001:db8::"})
        EXPECT_FALSE(range->Contains(*ParseIpAddress(outside))) << outside;
    EXPECT_EQ(range->ToString(), "192.0.2.16 - 192.0.2.31");
}

TEST(NetworkRange, IsNarrowerWhenItHoldsFewerAddresses) {
    const auto wide = ParseNetworkRange("198.51.0.0/16");
    const auto narrow = ParseNetworkRange("198.51.100.0 - 198.51.100.255");
    const auto odd = ParseNetworkRange("198.51.100.255 - 198.51.102.0");  // 258 addresses, across a byte
    const auto v6 = ParseNetworkRange("2001:db8::/120");
    ASSERT_TRUE(wide && narrow && odd && v6);
    EXPECT_TRUE(narrow->IsNarrowerThan(*wide));
    EXPECT_FALSE(wide->IsNarrowerThan(*narrow));
    EXPECT_FALSE(narrow->IsNarrowerThan(*narrow));
    EXPECT_TRUE(narrow->IsNarrowerThan(*odd));
    EXPECT_FALSE(odd->IsNarrowerThan(*narrow));
    EXPECT_FALSE(v6->IsNarrowerThan(*narrow));  // 256 addresses each
}

}  // namespace
