// The lookups of a spam's sites against services on loopback: an RDAP
// server over HTTPS with the tests' own authority playing the address
// registry (found through IANA-shaped registry files naming it), another
// playing the domains' registries (through a bootstrap file naming it),
// and a WhoIs responder on port 43 behind them. The hosts are given
// documentation addresses by a resolver of the test's own, since a name
// the real resolver answers here is loopback, which is never looked up.
#include "core/sites/SiteLookups.h"

#include "core/iana/IanaRegistry.h"
#include "core/whois/RegistryPace.h"
#include "support/RdapPeer.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"
#include "support/WhoisPeer.h"

#include <gtest/gtest.h>

#include <netdb.h>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// What the observer heard, as the window would list it.
class RecordingObserver : public SiteLookupObserver {
public:
    void HostChanged(size_t index, const SiteHostLookup& host) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        hosts[index] = host;
    }
    void NetworkChanged(size_t index, const SiteNetworkLookup& network) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        networks[index] = network;
        networkStates[index].push_back(network.state);
    }
    void DomainChanged(size_t index, const SiteDomainLookup& domain) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        domains[index] = domain;
        domainStates[index].push_back(domain.state);
    }
    void Clear() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        hosts.clear();
        networks.clear();
        domains.clear();
        networkStates.clear();
        domainStates.clear();
    }
    std::vector<SiteLookupState> DomainStates(size_t index) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return domainStates[index];
    }

    std::map<size_t, SiteHostLookup> hosts;
    std::map<size_t, SiteNetworkLookup> networks;
    std::map<size_t, SiteDomainLookup> domains;
    std::map<size_t, std::vector<SiteLookupState>> networkStates;
    std::map<size_t, std::vector<SiteLookupState>> domainStates;

private:
    std::mutex m_mutex;
};

class SiteLookupsTest : public testing::Test {
protected:
    SiteLookupsTest() {
        for (WhoisTimeouts* timeouts : {&m_request.networks.lookup.timeouts, &m_request.registrar.timeouts}) {
            timeouts->connect = 5s;
            timeouts->reply = 30s;  // only the cancel flag ends a silent peer's wait
            timeouts->total = 60s;
        }
        m_request.networks.lookup.abuseStrings.Add("abuse");
        m_request.networks.lookup.caFile = m_authority.CaFile();
        m_request.registrar.caFile = m_authority.CaFile();
        m_request.resolve = [this](const wxString& host, SteadyClock::time_point, const CancelFlag&,
                                   std::vector<IpAddress>& addresses) { return Resolve(host, addresses); };
    }

    // The peers: RDAP for the addresses with port 43 behind it, RDAP for
    // the domains; the lookups aimed at them.
    void StartPeers(const RdapPeerOptions& network = RdapPeerOptions::Answering("arin-nested.json"),  // 198.51.100.0/24
                    const RdapPeerOptions& registry = RdapPeerOptions::Answering("domain-verisign-nested.json"),
                    const WhoisPeerOptions& port43 = WhoisPeerOptions::Answering("arin.txt")) {
        m_network = std::make_unique<RdapPeer>(m_authority, network);
        m_registry = std::make_unique<RdapPeer>(m_authority, registry);
        m_port43 = std::make_unique<WhoisPeer>(port43);
        AimNetworksAt(*m_network, *m_port43);
        AimDomainsAt(*m_registry);
    }

    // "Default - IANA" with registry files naming `rdap` for 198/8 and
    // 203/8, and the port-43 server on `port43` behind it.
    void AimNetworksAt(const RdapPeer& rdap, const WhoisPeer& port43) {
        ASSERT_TRUE(rdap.Running()) << rdap.Error();
        ASSERT_TRUE(port43.Running()) << port43.Error();
        wxString records;
        for (const char* prefix : {"198/8", "203/8"})
            records += wxString::Format("<record><prefix>%s</prefix><description>TEST-RIR</description>"
                                        "<whois>127.0.0.1</whois><status>ALLOCATED</status>"
                                        "<rdap><server>%s</server></rdap></record>",
                                        prefix, rdap.Base());
        ASSERT_TRUE(WriteFileText(m_dir.File("v4.xml"), "<registry>" + records + "</registry>"));
        ASSERT_TRUE(WriteFileText(m_dir.File("v6.xml"), "<registry></registry>"));
        ASSERT_TRUE(m_v4.Load(m_dir.File("v4.xml")));
        ASSERT_TRUE(m_v6.Load(m_dir.File("v6.xml")));
        const uint16_t port = port43.Port();
        m_request.networks.planFor = [this, port](const IpAddress& address) {
            WhoisLookupPlan plan =
                PlanWhoisLookup(address.ToString(), kDefaultIanaEntry, {m_v4, "v4.xml", m_v6, "v6.xml"}, true);
            plan.server.port = port;
            return plan;
        };
    }

    // The bootstrap file naming `registry` for .com and .org.
    void AimDomainsAt(const RdapPeer& registry) {
        ASSERT_TRUE(registry.Running()) << registry.Error();
        const std::string text =
            R"({"services": [[["com", "org"], [")" + registry.Base().utf8_string() + R"("]]]})";
        DomainBootstrapReading reading = ReadDomainBootstrap(text, CancelFlag());
        ASSERT_TRUE(reading.bootstrap) << reading.problem;
        m_bootstrap = *reading.bootstrap;
    }

    // host: its addresses, "not found" or "time-out".
    void Host(const wxString& host, const wxString& domain, std::vector<wxString> addresses) {
        m_sites.hosts.push_back({host, host, domain, {}});
        m_answers[host] = std::move(addresses);
    }

    // A link's host that is an address already: never resolved.
    void AddressHost(const wxString& host) { m_sites.hosts.push_back({host, host, "", {}}); }

    SocketError Resolve(const wxString& host, std::vector<IpAddress>& addresses) const {
        const auto answer = m_answers.find(host);
        EXPECT_NE(answer, m_answers.end()) << host << " was not to be resolved";
        if (answer == m_answers.end() || answer->second == std::vector<wxString>{"not found"})
            return SocketError::FromResolver(EAI_NONAME, 0);
        if (answer->second == std::vector<wxString>{"time-out"})
            return SocketError::FromErrno(ETIMEDOUT);
        for (const wxString& text : answer->second)
            addresses.push_back(*ParseIpAddress(text));
        return {};
    }

    SiteLookups Run() { return LookUpSites(m_sites, m_request, m_bootstrap, m_observer, m_cancel); }

    const SiteHostLookup& HostNamed(const SiteLookups& lookups, const wxString& name) {
        const auto at = std::find_if(lookups.hosts.begin(), lookups.hosts.end(),
                                     [&](const SiteHostLookup& host) { return host.host == name; });
        EXPECT_NE(at, lookups.hosts.end()) << name;
        return *at;
    }

    static std::vector<std::string> Paths(const RdapPeer& peer) {
        std::vector<std::string> paths;
        for (const RdapPeer::Request& request : peer.Requests())
            paths.push_back(request.path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    RdapAuthority m_authority;
    TempDir m_dir;
    IanaRegistry m_v4;
    IanaRegistry m_v6;
    DomainBootstrap m_bootstrap;
    MessageSites m_sites;
    std::map<wxString, std::vector<wxString>> m_answers;
    SiteLookupsRequest m_request;
    RecordingObserver m_observer;
    CancelFlag m_cancel;
    std::unique_ptr<RdapPeer> m_network;
    std::unique_ptr<RdapPeer> m_registry;
    std::unique_ptr<WhoisPeer> m_port43;
};

// Five addresses of one network behind four hosts cost one query whether
// the lookups run one at a time (each later address inside the range
// found) or four at a time (the others of its /24 wait for the first's
// answer); an address outside that range is asked about on its own.
TEST_F(SiteLookupsTest, HostsOfOneNetworkCostOneQueryAndEachDomainOneRegistrarLookup) {
    for (const size_t parallel : {size_t(1), size_t(4)}) {
        SCOPED_TRACE(parallel);
        StartPeers();
        m_sites = MessageSites();
        Host("www.pills-example.com", "pills-example.com", {"198.51.100.10", "198.51.100.11"});
        Host("img.pills-example.com", "pills-example.com", {"198.51.100.77", "198.51.100.10"});
        Host("shop.other-example.org", "other-example.org", {"198.51.100.200"});
        Host("far.other-example.org", "other-example.org", {"203.0.113.9"});
        m_request.parallel = parallel;
        m_observer.Clear();

        const SiteLookups lookups = Run();

        EXPECT_FALSE(lookups.cancelled);
        const std::vector<std::string> asked = Paths(*m_network);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_TRUE(asked[0].find("/rdap/ip/198.51.100.") == 0) << asked[0];
        EXPECT_EQ(asked[1], "/rdap/ip/203.0.113.9");
        EXPECT_TRUE(m_port43->Queries().empty());  // RDAP named the desks
        ASSERT_EQ(lookups.networks.size(), 2u);

        const size_t near = *HostNamed(lookups, "shop.other-example.org").addresses.at(0).network;
        const SiteNetworkLookup& shared = lookups.networks[near];
        EXPECT_EQ(shared.state, SiteLookupState::Found);
        EXPECT_EQ(shared.abuseEmail, "security-team@samplehosting.example");
        ASSERT_TRUE(shared.range);
        EXPECT_EQ(shared.range->ToString(), "198.51.100.0 - 198.51.100.255");
        EXPECT_TRUE(shared.status.Contains("security-team@samplehosting.example")) << shared.status;
        EXPECT_FALSE(shared.fromCache);
        for (const wxString host : {"www.pills-example.com", "img.pills-example.com"}) {
            const SiteHostLookup& site = HostNamed(lookups, host);
            EXPECT_EQ(site.state, SiteLookupState::Found) << host;
            ASSERT_EQ(site.addresses.size(), 2u) << host;
            for (const SiteAddress& address : site.addresses)
                EXPECT_EQ(address.network, near) << host << " " << address.address.ToString();
        }
        const SiteAddress& far = HostNamed(lookups, "far.other-example.org").addresses.at(0);
        ASSERT_TRUE(far.network);
        EXPECT_NE(*far.network, near);
        EXPECT_EQ(lookups.networks[*far.network].asked.ToString(), "203.0.113.9");

        EXPECT_EQ(Paths(*m_registry),
                  (std::vector<std::string>{"/rdap/domain/other-example.org", "/rdap/domain/pills-example.com"}));
        ASSERT_EQ(lookups.domains.size(), 2u);
        for (const SiteDomainLookup& domain : lookups.domains) {
            EXPECT_EQ(domain.state, SiteLookupState::Found) << domain.domain;
            EXPECT_EQ(domain.desk.registrarName, "MarkMonitor Inc.");
            EXPECT_EQ(domain.desk.abuseEmail, "abusecomplaints@markmonitor.com");
        }
        EXPECT_EQ(lookups.domains[*HostNamed(lookups, "img.pills-example.com").domain].domain, "pills-example.com");
        EXPECT_EQ(lookups.domains[*HostNamed(lookups, "far.other-example.org").domain].domain, "other-example.org");

        // The observer heard every item's last state, each lookup's start first.
        for (size_t i = 0; i < lookups.hosts.size(); ++i) {
            EXPECT_EQ(m_observer.hosts.at(i).state, lookups.hosts[i].state);
            EXPECT_EQ(m_observer.hosts.at(i).addresses.size(), lookups.hosts[i].addresses.size());
        }
        for (size_t i = 0; i < lookups.networks.size(); ++i)
            EXPECT_EQ(m_observer.networkStates.at(i),
                      (std::vector<SiteLookupState>{SiteLookupState::LookingUp, SiteLookupState::Found}));
        for (size_t i = 0; i < lookups.domains.size(); ++i)
            EXPECT_EQ(m_observer.domainStates.at(i),
                      (std::vector<SiteLookupState>{SiteLookupState::LookingUp, SiteLookupState::Found}));
    }
}

// The desks a window keeps across messages: a network found for one
// message costs the next none, and an address of a range the cache holds
// takes its desk without a query.
TEST_F(SiteLookupsTest, ANetworkFoundBeforeIsNotAskedAgain) {
    StartPeers();
    ContactCache cache;
    cache.Store(*ParseNetworkRange("203.0.113.0/24"), "abuse@kept.example", cache.Now());
    m_request.cache = &cache;
    Host("www.pills-example.com", "pills-example.com", {"198.51.100.10"});
    Host("www.kept-example.com", "kept-example.com", {"203.0.113.9"});

    const SiteLookups first = Run();
    m_sites = MessageSites();
    Host("www.cheap-example.com", "cheap-example.com", {"198.51.100.99"});
    const SiteLookups second = Run();

    EXPECT_EQ(Paths(*m_network), std::vector<std::string>{"/rdap/ip/198.51.100.10"});
    ASSERT_EQ(first.networks.size(), 2u);
    const SiteNetworkLookup& kept = first.networks[*first.hosts[1].addresses.at(0).network];
    EXPECT_EQ(kept.state, SiteLookupState::Found);
    EXPECT_TRUE(kept.fromCache);
    EXPECT_EQ(kept.abuseEmail, "abuse@kept.example");
    ASSERT_EQ(second.networks.size(), 1u);
    EXPECT_TRUE(second.networks[0].fromCache);
    EXPECT_EQ(second.networks[0].abuseEmail, "security-team@samplehosting.example");
    EXPECT_EQ(second.networks[0].range->ToString(), "198.51.100.0 - 198.51.100.255");
}

// What each host's resolution says, and addresses no registry answers for
// shown with their scope and never asked about.
TEST_F(SiteLookupsTest, EachHostSaysWhatItsNameResolvedTo) {
    StartPeers();
    Host("intranet.pills-example.com", "pills-example.com", {"10.1.2.3", "fd00::5", "100.64.0.1"});
    Host("mixed.pills-example.com", "pills-example.com", {"127.0.0.1", "198.51.100.10"});
    Host("gone.pills-example.com", "pills-example.com", {"not found"});
    Host("slow.pills-example.com", "pills-example.com", {"time-out"});
    AddressHost("[fe80::1]");
    AddressHost("198.51.100.12");

    const SiteLookups lookups = Run();

    const struct {
        const char* host;
        SiteLookupState state;
        std::vector<AddressScope> scopes;
        std::vector<bool> lookedUp;
        const char* problem;
    } cases[] = {
        {"intranet.pills-example.com", SiteLookupState::Private,
         {AddressScope::Private, AddressScope::UniqueLocal, AddressScope::SharedNat}, {false, false, false}, ""},
        {"mixed.pills-example.com", SiteLookupState::Found,
         {AddressScope::Loopback, AddressScope::Documentation}, {false, true}, ""},
        {"gone.pills-example.com", SiteLookupState::None, {}, {}, "the name does not resolve"},
        {"slow.pills-example.com", SiteLookupState::Error, {}, {}, ""},
        {"[fe80::1]", SiteLookupState::Private, {AddressScope::LinkLocal}, {false}, ""},
        {"198.51.100.12", SiteLookupState::Found, {AddressScope::Documentation}, {true}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const SiteHostLookup& host = HostNamed(lookups, c.host);
        EXPECT_EQ(host.state, c.state);
        std::vector<AddressScope> scopes;
        std::vector<bool> lookedUp;
        for (const SiteAddress& address : host.addresses) {
            scopes.push_back(address.scope);
            lookedUp.push_back(address.network.has_value());
        }
        EXPECT_EQ(scopes, c.scopes);
        EXPECT_EQ(lookedUp, c.lookedUp);
        if (*c.problem) {
            EXPECT_EQ(host.problem, c.problem);
        }
        EXPECT_EQ(host.problem.empty(), host.state != SiteLookupState::None && host.state != SiteLookupState::Error)
            << host.problem;
    }
    EXPECT_EQ(Paths(*m_network).size(), 1u);  // the two documentation addresses share their network
    EXPECT_EQ(lookups.networks.size(), 1u);
    EXPECT_EQ(Paths(*m_registry), std::vector<std::string>{"/rdap/domain/pills-example.com"});
    EXPECT_FALSE(HostNamed(lookups, "198.51.100.12").domain);
}

// The system's resolver when none is given: the names it answers here are
// the hosts file's, all loopback.
TEST_F(SiteLookupsTest, TheSystemsResolverIsTheDefault) {
    m_request.resolve = nullptr;
    m_request.networks.planFor = [](const IpAddress& address) -> WhoisLookupPlan {
        ADD_FAILURE() << address.ToString() << " was looked up";
        return {};
    };
    m_sites.hosts.push_back({"localhost", "localhost", "", {}});
    m_sites.hosts.push_back({"vantrel-no-such-host.invalid", "vantrel-no-such-host.invalid", "", {}});

    const SiteLookups lookups = Run();

    ASSERT_EQ(lookups.hosts.size(), 2u);
    EXPECT_EQ(lookups.hosts[0].state, SiteLookupState::Private);
    ASSERT_FALSE(lookups.hosts[0].addresses.empty());
    EXPECT_EQ(lookups.hosts[0].addresses[0].scope, AddressScope::Loopback);
    EXPECT_EQ(lookups.hosts[1].state, SiteLookupState::None);
    EXPECT_TRUE(lookups.networks.empty());
}

TEST_F(SiteLookupsTest, ARegistryThatRefusesOrIsUnknownIsSaidSo) {
    StartPeers(RdapPeerOptions::Answering("arin-nested.json"), RdapPeerOptions::WithStatus(429));
    Host("www.pills-example.com", "pills-example.com", {"198.51.100.10"});
    Host("www.pills-example.net", "pills-example.net", {"198.51.100.11"});  // no service for .net

    const SiteLookups lookups = Run();

    ASSERT_EQ(lookups.domains.size(), 2u);
    EXPECT_EQ(lookups.domains[0].state, SiteLookupState::Refused);
    EXPECT_EQ(lookups.domains[0].desk.end, RegistrarLookupEnd::Refused);
    EXPECT_TRUE(lookups.domains[0].desk.text.Contains("429")) << lookups.domains[0].desk.text;
    EXPECT_EQ(lookups.domains[1].state, SiteLookupState::None);
    EXPECT_EQ(lookups.domains[1].desk.end, RegistrarLookupEnd::NoService);
    EXPECT_EQ(Paths(*m_registry), std::vector<std::string>{"/rdap/domain/pills-example.com"});
    // The hosts' network is found all the same.
    ASSERT_EQ(lookups.networks.size(), 1u);
    EXPECT_EQ(lookups.networks[0].state, SiteLookupState::Found);
}

// A registry that refuses for its limit is asked again once its pause is
// over, and after the last try its network is said to be refused, while
// the other lookups went on.
TEST_F(SiteLookupsTest, ANetworkWhoseRegistryKeepsRefusingForItsLimitIsRefused) {
    StartPeers(RdapPeerOptions::WithStatus(404), RdapPeerOptions::Answering("domain-verisign-nested.json"),
               WhoisPeerOptions::Answering("ripe-denied.txt"));
    RegistryPaceSettings settings;
    settings.backOff = 1s;
    RegistryPace pace(settings);
    m_request.networks.lookup.pace = &pace;
    Host("www.pills-example.com", "pills-example.com", {"198.51.100.10"});

    const SiteLookups lookups = Run();

    ASSERT_EQ(lookups.networks.size(), 1u);
    EXPECT_EQ(lookups.networks[0].state, SiteLookupState::Refused) << lookups.networks[0].status;
    EXPECT_TRUE(lookups.networks[0].abuseEmail.empty());
    EXPECT_EQ(m_port43->Queries().size(), static_cast<size_t>(kMaxPacedAttempts));
    EXPECT_EQ(lookups.domains.at(0).state, SiteLookupState::Found);
}

// Stop while a network's and a registrar's service hold their requests
// without answering (the other addresses of the network wait for its
// answer, so the second lookup is a registrar's): both end at once, and
// what had not started is cancelled without a request.
TEST_F(SiteLookupsTest, CancellingEndsTheLookupsUnderWayAndThoseNotStarted) {
    StartPeers(RdapPeerOptions::Silent(), RdapPeerOptions::Silent(), WhoisPeerOptions::Behaving("silent"));
    const RdapPeer& network = *m_network;
    const RdapPeer& registry = *m_registry;
    Host("www.pills-example.com", "pills-example.com", {"198.51.100.10"});
    Host("www.cheap-example.com", "cheap-example.com", {"198.51.100.11"});
    Host("www.fake-example.org", "fake-example.org", {"198.51.100.12"});
    m_request.parallel = 2;

    std::future<SiteLookups> running = std::async(std::launch::async, [this] { return Run(); });
    ASSERT_TRUE(WaitUntil([&] { return network.Requests().size() == 1 && registry.Requests().size() == 1; }))
        << network.Requests().size() << " " << registry.Requests().size();
    const SteadyClock::time_point cancelled = SteadyClock::now();
    m_cancel.Cancel();
    ASSERT_EQ(running.wait_for(10s), std::future_status::ready);
    EXPECT_LT(SteadyClock::now() - cancelled, 3s);
    const SiteLookups lookups = running.get();

    EXPECT_TRUE(lookups.cancelled);
    EXPECT_EQ(network.Requests().size() + registry.Requests().size(), 2u);
    for (const SiteHostLookup& host : lookups.hosts)
        EXPECT_EQ(host.state, SiteLookupState::Found) << host.host;  // resolved before anything else
    for (const SiteNetworkLookup& found : lookups.networks)
        EXPECT_EQ(found.state, SiteLookupState::Cancelled) << found.asked.ToString();
    for (const SiteDomainLookup& domain : lookups.domains)
        EXPECT_EQ(domain.state, SiteLookupState::Cancelled) << domain.domain;
    for (size_t i = 0; i < lookups.domains.size(); ++i)
        EXPECT_EQ(m_observer.DomainStates(i).back(), SiteLookupState::Cancelled) << lookups.domains[i].domain;
}

}  // namespace
