// Each registry asked at its pace, on a clock the tests drive: queries
// wait for their turn within a minute, a refusal for the registry's limit
// (a WhoIs limit text, an RDAP 429 with or without Retry-After) pauses it,
// and the addresses that needed it are asked again once the pause is over.
#include "core/whois/NetworkLookups.h"
#include "core/whois/RegistryPace.h"

#include "support/RdapPeer.h"
#include "support/WhoisPeer.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

// Every wait ends at once, the clock moved on to its end; the waits that
// had time to wait are kept.
class DrivenClock : public PaceClock {
public:
    SteadyClock::time_point Now() override { return now; }
    bool WaitUntil(SteadyClock::time_point until, const CancelFlag& cancel) override {
        if (cancel.IsCancelled())
            return false;
        if (until > now) {
            waits.push_back(until - start);
            now = until;
        }
        return true;
    }
    const SteadyClock::time_point start = SteadyClock::time_point(1000h);
    SteadyClock::time_point now = start;
    std::vector<SteadyClock::duration> waits;  // where each wait ended, from the start
};

TEST(RegistryPace, EachServiceGetsAtMostItsQueriesInAnyMinute) {
    DrivenClock clock;
    RegistryPace pace({}, clock);  // LACNIC ten a minute
    const PacedService lacnic{"LACNIC", "LACNIC"};
    const CancelFlag cancel;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pace.TakeTurn(lacnic, cancel), RegistryPace::Turn::Go);
    EXPECT_TRUE(clock.waits.empty());
    // Other services are not held by LACNIC's pace; each RDAP service keeps its own.
    EXPECT_EQ(pace.TakeTurn({"RIPE", "RIPE"}, cancel), RegistryPace::Turn::Go);
    EXPECT_EQ(pace.TakeTurn(RdapService("rdap.lacnic.net"), cancel), RegistryPace::Turn::Go);
    EXPECT_TRUE(clock.waits.empty());

    clock.now += 20s;
    EXPECT_EQ(pace.TakeTurn(lacnic, cancel), RegistryPace::Turn::Go);
    EXPECT_EQ(clock.waits, std::vector<SteadyClock::duration>{60s});  // a minute after the first
    EXPECT_EQ(pace.TakeTurn(lacnic, cancel), RegistryPace::Turn::Go);  // the second of that first minute went too
    EXPECT_EQ(clock.waits.size(), 1u);
}

TEST(RegistryPace, ARefusalPausesTheServiceForTheTimeItNamedElseForTheBackOff) {
    DrivenClock clock;
    RegistryPaceSettings settings;
    settings.backOff = 300s;
    RegistryPace pace(settings, clock);
    const CancelFlag cancel;
    const struct {
        const char* name;
        std::optional<std::chrono::seconds> retryAfter;
        SteadyClock::duration paused;
    } cases[] = {
        {"no time named", std::nullopt, 300s},
        {"Retry-After", 60s, 60s},
        {"Retry-After beyond the longest pause", 86400s, kMaxBackOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PacedService service{c.name, "RDAP"};
        pace.BackOff(service, c.retryAfter);
        EXPECT_EQ(pace.PausedUntil(service), clock.now + c.paused);
        EXPECT_EQ(pace.TakeTurn(service, cancel), RegistryPace::Turn::BackedOff);
        clock.now += c.paused - 1s;
        EXPECT_EQ(pace.TakeTurn(service, cancel), RegistryPace::Turn::BackedOff);
        clock.now += 1s;
        EXPECT_EQ(pace.TakeTurn(service, cancel), RegistryPace::Turn::Go);
    }
    EXPECT_TRUE(clock.waits.empty());  // a pause is never waited for here
}

TEST(RegistryPace, WaitsEndWhenTheLookupIsStopped) {
    CancelFlag cancel;
    RegistryPaceSettings settings;
    settings.perMinute["RIPE"] = 1;
    RegistryPace pace(settings);  // the steady clock
    const PacedService ripe{"RIPE", "RIPE"};
    ASSERT_EQ(pace.TakeTurn(ripe, cancel), RegistryPace::Turn::Go);
    std::thread stopper([&cancel] { cancel.Cancel(); });
    const auto start = SteadyClock::now();
    EXPECT_EQ(pace.TakeTurn(ripe, cancel), RegistryPace::Turn::Cancelled);  // would wait a minute
    EXPECT_LT(SteadyClock::now() - start, 10s);
    stopper.join();
}

TEST(RegistryPace, ServersArePacedByTheirRegistrysSetting) {
    RegistryServers registries = RegistryServers::Public();
    registries.Set("LACNIC", {"127.0.0.1", 4343});
    const struct {
        WhoisServer server;
        const char* key;
        const char* rate;
    } cases[] = {
        {{"whois.ripe.net", 43}, "RIPE", "RIPE"},
        {{"WHOIS.ARIN.NET", 43}, "ARIN", "ARIN"},
        {{"127.0.0.1", 4343}, "LACNIC", "LACNIC"},
        {{"whois.kisa.or.kr", 43}, "KRNIC", "Other"},
        {{"rwhois.example.net", 4321}, "rwhois.example.net:4321", "Other"},
    };
    for (const auto& c : cases) {
        const PacedService service = WhoisService(c.server, registries);
        EXPECT_EQ(service.key, c.key) << ServerText(c.server);
        EXPECT_EQ(service.rate, c.rate) << ServerText(c.server);
    }
    EXPECT_EQ(RdapService("RDAP.Lacnic.net").key, "RDAP rdap.lacnic.net");
}

// Lookups of many addresses against responders that count their queries.
class PacedLookupsTest : public testing::Test {
protected:
    PacedLookupsTest() {
        m_request.lookup.timeouts.connect = 5s;
        m_request.lookup.abuseStrings.Add("abuse");
        m_request.lookup.pace = &m_pace;
    }

    // The plan of port 43 only, at the peer.
    static WhoisLookupPlan PortPlan(const IpAddress& address, const WhoisPeer& peer) {
        const IanaRegistry none;
        return PlanWhoisLookup(address.ToString(), peer.Entry(), {none, "v4.xml", none, "v6.xml"}, false);
    }

    std::vector<NetworkDesk> Run(std::initializer_list<const char*> texts) {
        std::vector<IpAddress> addresses;
        for (const char* text : texts)
            addresses.push_back(*ParseIpAddress(text));
        m_done.clear();
        return LookUpNetworks(addresses, m_request, m_cache, m_cancel,
                              [this](const NetworkDesk& desk) { m_done.push_back(desk.address.ToString()); });
    }

    static RegistryPaceSettings Settings() {
        RegistryPaceSettings settings;
        settings.perMinute["RIPE"] = 2;
        settings.backOff = 300s;
        return settings;
    }

    DrivenClock m_clock;
    RegistryPace m_pace{Settings(), m_clock};
    ContactCache m_cache;
    NetworkLookupsRequest m_request;
    CancelFlag m_cancel;
    std::vector<wxString> m_done;
};

TEST_F(PacedLookupsTest, QueriesBeyondARegistrysPaceWaitForTheNextMinute) {
    WhoisPeer ripe(WhoisPeerOptions::Answering("ripe.txt"));
    ASSERT_TRUE(ripe.Running());
    m_request.lookup.registries.Set("RIPE", {"127.0.0.1", ripe.Port()});
    m_request.planFor = [&](const IpAddress& address) { return PortPlan(address, ripe); };

    // ripe.txt names 192.0.2.0/24: each of these is its own network.
    const std::vector<NetworkDesk> desks = Run({"198.51.100.1", "198.51.100.2", "198.51.100.3"});

    EXPECT_EQ(ripe.Queries().size(), 3u);
    for (const NetworkDesk& desk : desks)
        EXPECT_EQ(desk.state, NetworkDeskState::Found) << desk.statusText;
    EXPECT_EQ(m_clock.waits, std::vector<SteadyClock::duration>{60s});
}

// LACNIC refuses the first query with its limit text: it is paused, the
// RIPE address goes on, and both LACNIC addresses (one network) are found
// by one more query once the pause is over.
TEST_F(PacedLookupsTest, ARegistrysLimitTextPausesItAndItsAddressesAreAskedLater) {
    WhoisPeer lacnic(WhoisPeerOptions::Answering("lacnic.txt").RefusingFirst(1, "lacnic-limit.txt"));
    WhoisPeer ripe(WhoisPeerOptions::Answering("ripe.txt"));
    ASSERT_TRUE(lacnic.Running() && ripe.Running());
    m_request.lookup.registries.Set("LACNIC", {"127.0.0.1", lacnic.Port()});
    m_request.lookup.registries.Set("RIPE", {"127.0.0.1", ripe.Port()});
    m_request.planFor = [&](const IpAddress& address) {
        return PortPlan(address, address.V4() >> 24 == 198 ? lacnic : ripe);
    };

    const std::vector<NetworkDesk> desks = Run({"198.51.100.7", "192.0.2.10", "198.51.100.8"});

    EXPECT_EQ(lacnic.Queries(), (std::vector<std::string>{"198.51.100.7\\r\\n", "198.51.100.7\\r\\n"}));
    EXPECT_EQ(ripe.Queries().size(), 1u);
    EXPECT_EQ(m_done, (std::vector<wxString>{"192.0.2.10", "198.51.100.7", "198.51.100.8"}));
    for (const NetworkDesk& desk : desks)
        EXPECT_EQ(desk.state, NetworkDeskState::Found) << desk.statusText;
    EXPECT_EQ(desks[0].contact, "abuse@exemplo.test");
    EXPECT_TRUE(desks[2].fromCache);
    EXPECT_EQ(m_clock.waits, std::vector<SteadyClock::duration>{300s});
}

// A registry that refuses every time leaves its address Refused, and the
// run ends with the others found.
TEST_F(PacedLookupsTest, ARegistryThatKeepsRefusingFailsOnlyItsAddresses) {
    WhoisPeer denied(WhoisPeerOptions::Answering("ripe-denied.txt"));
    WhoisPeer apnic(WhoisPeerOptions::Answering("apnic.txt"));
    ASSERT_TRUE(denied.Running() && apnic.Running());
    m_request.lookup.registries.Set("RIPE", {"127.0.0.1", denied.Port()});
    m_request.lookup.registries.Set("APNIC", {"127.0.0.1", apnic.Port()});
    m_request.planFor = [&](const IpAddress& address) {
        return PortPlan(address, address.V4() >> 24 == 203 ? apnic : denied);
    };

    const std::vector<NetworkDesk> desks = Run({"192.0.2.10", "203.0.113.5"});

    EXPECT_EQ(denied.Queries().size(), size_t{kMaxPacedAttempts});
    EXPECT_EQ(desks[0].state, NetworkDeskState::Refused);
    EXPECT_EQ(desks[0].statusText,
              denied.Entry() + " refused the query: \"ERROR:201: access denied for 203.0.113.99\"");
    EXPECT_EQ(desks[1].state, NetworkDeskState::Found);
    EXPECT_EQ(m_clock.waits, (std::vector<SteadyClock::duration>{300s, 600s}));
}

// An RDAP service that answers 429 is paused for its Retry-After, else for
// the back-off; meanwhile port 43 answers, and RDAP is asked again after.
TEST_F(PacedLookupsTest, AnRdapServiceThatAnswers429IsPausedAndPort43Answers) {
    const struct {
        const char* name;
        const char* retryAfter;
        SteadyClock::duration paused;
    } cases[] = {
        {"with Retry-After", "60", 60s},
        {"without Retry-After", "", 300s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RdapAuthority authority;
        RdapPeer rdap(authority, RdapPeerOptions::Answering("apnic.json").StatusFirst(429, 1).RetryAfter(c.retryAfter));
        WhoisPeer ripe(WhoisPeerOptions::Answering("ripe.txt"));
        WhoisPeer apnic(WhoisPeerOptions::Answering("apnic.txt"));
        ASSERT_TRUE(rdap.Running() && ripe.Running() && apnic.Running()) << rdap.Error();
        m_request.lookup.caFile = authority.CaFile();
        m_request.planFor = [&](const IpAddress& address) {
            WhoisLookupPlan plan = PortPlan(address, address.V4() >> 24 == 203 ? apnic : ripe);
            plan.rdapWanted = true;
            plan.rdapBase = rdap.Base();
            return plan;
        };
        m_cache.Restore({});
        const SteadyClock::time_point before = m_clock.now;

        const std::vector<NetworkDesk> first = Run({"192.0.2.10", "203.0.113.5"});

        EXPECT_EQ(rdap.Requests().size(), 1u);  // the second address did not ask the paused service
        EXPECT_EQ(ripe.Queries().size(), 1u);
        EXPECT_EQ(apnic.Queries().size(), 1u);
        EXPECT_EQ(first[0].contact, "abuse@provider.example");
        EXPECT_EQ(first[1].contact, "abuse@netsample.test");
        EXPECT_EQ(m_pace.PausedUntil(RdapService("127.0.0.1")), before + c.paused);

        m_clock.now += c.paused;
        m_cache.Restore({});
        const std::vector<NetworkDesk> after = Run({"203.0.113.5"});
        EXPECT_EQ(rdap.Requests().size(), 2u);
        EXPECT_EQ(apnic.Queries().size(), 1u);
        EXPECT_EQ(after[0].statusText, "Abuse contact: abuse@samplenet-au.example (from RDAP, 127.0.0.1)");
    }
}

}  // namespace
