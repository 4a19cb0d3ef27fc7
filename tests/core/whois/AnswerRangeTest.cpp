// The network a registry's answer describes for the address asked, in the
// forms each registry writes it.
#include "core/whois/AnswerRange.h"

#include "support/CaseName.h"
#include "support/WhoisPeer.h"

#include <gtest/gtest.h>

namespace {

struct RangeCase {
    const char* name;
    const char* fixture;  // a file of tests/peers/whois, else the answer itself
    const char* address;
    const char* range;  // "" for none
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class AnswerRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(AnswerRangeTest, IsTheNarrowestNetworkThatHoldsTheAddress) {
    const RangeCase& c = GetParam();
    const std::string fixture = std::string(c.fixture).find('\n') == std::string::npos ? WhoisFixture(c.fixture) : c.fixture;
    ASSERT_FALSE(fixture.empty());
    const wxString text = wxString::FromUTF8(fixture);
    const std::optional<IpAddress> address = ParseIpAddress(c.address);
    ASSERT_TRUE(address);

    const std::optional<NetworkRange> range = ReadAnswerRange(std::wstring_view(text.wc_str(), text.length()), *address);

    EXPECT_EQ(range ? range->ToString() : wxString(), c.range);
}

INSTANTIATE_TEST_SUITE_P(
    Registries, AnswerRangeTest,
    testing::Values(
        RangeCase{"RIPE inetnum", "ripe.txt", "192.0.2.77", "192.0.2.0 - 192.0.2.255"},
        RangeCase{"RIPE inet6num", "ripe-noc.txt", "2a00:1450:4864:20::52e",
                  "2a00:1450:4864:: - 2a00:1450:4864:ffff:ffff:ffff:ffff:ffff"},
        RangeCase{"AFRINIC inet6num", "afrinic-contact.txt", "2c0f:fb50:4003::1",
                  "2c0f:fb50:4003:: - 2c0f:fb50:4003:ffff:ffff:ffff:ffff:ffff"},
        RangeCase{"APNIC inetnum", "apnic.txt", "203.0.113.5", "203.0.113.0 - 203.0.113.255"},
        // Three networks, the customer's last: the narrowest holding the address.
        RangeCase{"ARIN customer network", "arin-full.txt", "198.51.100.23", "198.51.100.16 - 198.51.100.31"},
        RangeCase{"ARIN beside the customer", "arin-full.txt", "198.51.100.200", "198.51.100.0 - 198.51.100.255"},
        RangeCase{"ARIN CIDR blocks", "NetRange:       198.51.0.0 - 198.51.2.255\nCIDR:           198.51.0.0/23, 198.51.2.0/24\n",
                  "198.51.2.9", "198.51.2.0 - 198.51.2.255"},
        RangeCase{"LACNIC block", "lacnic.txt", "198.51.100.23", "198.51.100.0 - 198.51.100.255"},
        RangeCase{"registro.br block", "lacnic-br.txt", "198.51.102.1", "198.51.100.0 - 198.51.103.255"},
        RangeCase{"LACNIC zero bytes left out", "inetnum:     200.160/20\nstatus:      allocated\n", "200.160.3.4",
                  "200.160.0.0 - 200.160.15.255"},
        RangeCase{"JPNIC network number", "jpnic-en.txt", "198.51.100.130", "198.51.100.128 - 198.51.100.191"},
        // The agency's block and the customer's, in English and in Korean.
        RangeCase{"KRNIC customer", "krnic.txt", "203.0.113.77", "203.0.113.64 - 203.0.113.127"},
        RangeCase{"KRNIC agency", "krnic.txt", "203.0.120.1", "203.0.112.0 - 203.0.127.255"},
        RangeCase{"KRNIC in Korean alone",
                  "[ \xEB\x84\xA4\xED\x8A\xB8\xEC\x9B\x8C\xED\x81\xAC \xED\x95\xA0\xEB\x8B\xB9 \xEC\xA0\x95\xEB\xB3\xB4 ]\n"
                  "IPv4\xEC\xA3\xBC\xEC\x86\x8C           : 203.0.113.64 - 203.0.113.127 (/26)\n",
                  "203.0.113.100", "203.0.113.64 - 203.0.113.127"},
        RangeCase{"rwhois IP-Network", "rwhois.txt", "198.51.100.20", "198.51.100.16 - 198.51.100.31"},
        // What an answer names for other addresses, the list form without
        // fields, and ranges wider than any network.
        RangeCase{"another address", "ripe.txt", "192.0.3.1", ""},
        RangeCase{"ARIN list form", "arin-short.txt", "198.51.100.23", ""},
        RangeCase{"not managed here", "ripe-not-managed.txt", "8.8.8.8", ""},
        RangeCase{"the whole Internet", "inetnum: 0.0.0.0 - 255.255.255.255\n", "192.0.2.1", ""},
        RangeCase{"IPv6 wider than a registry's", "inet6num: 2000::/3\n", "2001:db8::1", ""},
        RangeCase{"a range written wrongly", "inetnum: 192.0.2.255 - 192.0.2.0\nCIDR: 192.0.2.0/33\n", "192.0.2.1",
                  ""}),
    CaseName());

}  // namespace
