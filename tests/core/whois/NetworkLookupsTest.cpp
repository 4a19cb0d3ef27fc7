// Lookups of many addresses against WhoIs responders that count the queries
// they get: each network is asked once, the cache answers for the networks
// found before, and what cannot be looked up says why.
#include "core/whois/NetworkLookups.h"

#include "support/WhoisPeer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

IpAddress Address(const char* text) { return *ParseIpAddress(text); }

std::vector<IpAddress> Addresses(std::initializer_list<const char*> texts) {
    std::vector<IpAddress> addresses;
    for (const char* text : texts)
        addresses.push_back(Address(text));
    return addresses;
}

class NetworkLookupsTest : public testing::Test {
protected:
    NetworkLookupsTest() {
        EXPECT_TRUE(m_ripe.Running() && m_apnic.Running());
        m_request.lookup.timeouts.connect = 5s;
        m_request.lookup.abuseStrings.Add("abuse");
        // 203.x to the APNIC responder, everything else to the RIPE one.
        m_request.planFor = [this](const IpAddress& address) {
            const IanaRegistry none;
            const WhoisPeer& peer = address.IsV4() && address.V4() >> 24 == 203 ? m_apnic : m_ripe;
            return PlanWhoisLookup(address.ToString(), peer.Entry(), {none, "v4.xml", none, "v6.xml"}, false);
        };
    }

    std::vector<NetworkDesk> Run(const std::vector<IpAddress>& addresses) {
        m_done.clear();
        return LookUpNetworks(addresses, m_request, m_cache, m_cancel,
                              [this](const NetworkDesk& desk) { m_done.push_back(desk.address.ToString()); });
    }

    WhoisPeer m_ripe{WhoisPeerOptions::Answering("ripe.txt")};    // 192.0.2.0 - 192.0.2.255
    WhoisPeer m_apnic{WhoisPeerOptions::Answering("apnic.txt")};  // 203.0.113.0 - 203.0.113.255
    WallClock::time_point m_now = WallClock::time_point(1767225600s);
    ContactCache m_cache{24h, [this] { return m_now; }};
    NetworkLookupsRequest m_request;
    CancelFlag m_cancel;
    std::vector<wxString> m_done;
};

TEST_F(NetworkLookupsTest, EachNetworkIsAskedOnce) {
    const std::vector<NetworkDesk> desks =
        Run(Addresses({"192.0.2.10", "203.0.113.5", "192.0.2.200", "192.0.2.10", "203.0.113.250"}));

    EXPECT_EQ(m_ripe.Queries(), std::vector<std::string>{"192.0.2.10\\r\\n"});
    EXPECT_EQ(m_apnic.Queries(), std::vector<std::string>{"203.0.113.5\\r\\n"});
    ASSERT_EQ(desks.size(), 5u);
    const struct {
        const char* contact;
        bool fromCache;
    } expected[] = {
        {"abuse@provider.example", false}, {"abuse@netsample.test", false}, {"abuse@provider.example", true},
        {"abuse@provider.example", false},  // the same address: its own first answer
        {"abuse@netsample.test", true},
    };
    for (size_t i = 0; i < desks.size(); ++i) {
        SCOPED_TRACE(desks[i].address.ToString());
        EXPECT_EQ(desks[i].state, NetworkDeskState::Found);
        EXPECT_EQ(desks[i].contact, expected[i].contact);
        EXPECT_EQ(desks[i].fromCache, expected[i].fromCache);
        ASSERT_TRUE(desks[i].range);
        EXPECT_TRUE(desks[i].range->Contains(desks[i].address));
    }
    EXPECT_EQ(desks[2].statusText, "Abuse contact: abuse@provider.example (found before for 192.0.2.0 - 192.0.2.255)");
    EXPECT_EQ(m_done, (std::vector<wxString>{"192.0.2.10", "203.0.113.5", "192.0.2.200", "192.0.2.10", "203.0.113.250"}));
    EXPECT_EQ(m_cache.Entries().size(), 2u);
}

TEST_F(NetworkLookupsTest, TheDesksOfAnEarlierRunAnswerUntilTheyGoStale) {
    m_cache.Restore({{*ParseNetworkRange("192.0.2.0/24"), "abuse@kept.example", m_now - 23h}});

    std::vector<NetworkDesk> desks = Run(Addresses({"192.0.2.7"}));
    EXPECT_TRUE(m_ripe.Queries().empty());
    EXPECT_EQ(desks[0].contact, "abuse@kept.example");
    EXPECT_TRUE(desks[0].fromCache);

    m_now += 1h;
    desks = Run(Addresses({"192.0.2.7"}));
    EXPECT_EQ(m_ripe.Queries().size(), 1u);
    EXPECT_EQ(desks[0].contact, "abuse@provider.example");
    EXPECT_FALSE(desks[0].fromCache);
    ASSERT_EQ(m_cache.Entries().size(), 1u);
    EXPECT_EQ(m_cache.Entries()[0].found, m_now);
}

// An answer about another range gives its contact for the address alone:
// the next address of the block is asked again.
TEST_F(NetworkLookupsTest, ADeskWithoutItsNetworkStandsForItsAddressAlone) {
    const std::vector<NetworkDesk> desks = Run(Addresses({"198.51.100.23", "198.51.100.24", "198.51.100.23"}));

    EXPECT_EQ(m_ripe.Queries(), (std::vector<std::string>{"198.51.100.23\\r\\n", "198.51.100.24\\r\\n"}));
    ASSERT_TRUE(desks[0].range);
    EXPECT_EQ(desks[0].range->ToString(), "198.51.100.23 - 198.51.100.23");
    EXPECT_EQ(desks[1].contact, "abuse@provider.example");
}

TEST_F(NetworkLookupsTest, WhatCannotBeLookedUpSaysWhyAndIsNotKept) {
    WhoisPeer empty(WhoisPeerOptions::Answering("arin-short.txt"));
    ASSERT_TRUE(empty.Running());
    const auto planForRipe = m_request.planFor;
    m_request.planFor = [&](const IpAddress& address) {
        if (address.V4() >> 24 != 198)
            return planForRipe(address);
        const IanaRegistry none;
        return PlanWhoisLookup(address.ToString(), empty.Entry(), {none, "v4.xml", none, "v6.xml"}, false);
    };

    const std::vector<NetworkDesk> desks = Run(Addresses({"10.1.2.3", "198.51.100.23", "198.51.100.23"}));

    EXPECT_EQ(desks[0].state, NetworkDeskState::NoContact);
    EXPECT_EQ(desks[0].statusText, "10.1.2.3 is part of the private address range");
    EXPECT_EQ(desks[1].state, NetworkDeskState::NoContact);
    EXPECT_EQ(desks[1].statusText, "No abuse contact found in the answer of " + empty.Entry());
    EXPECT_EQ(empty.Queries().size(), 1u);  // the address given again is not asked again
    EXPECT_TRUE(m_ripe.Queries().empty());
    EXPECT_TRUE(m_cache.Entries().empty());
}

TEST_F(NetworkLookupsTest, ACancelledRunAsksNothingMore) {
    m_cancel.Cancel();
    const std::vector<NetworkDesk> desks = Run(Addresses({"192.0.2.10", "203.0.113.5"}));
    for (const NetworkDesk& desk : desks)
        EXPECT_EQ(desk.state, NetworkDeskState::Cancelled);
    EXPECT_EQ(m_done.size(), 2u);
    EXPECT_TRUE(m_ripe.Queries().empty());
    EXPECT_TRUE(m_apnic.Queries().empty());
}

}  // namespace
