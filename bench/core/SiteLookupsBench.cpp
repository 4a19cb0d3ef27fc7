// The lookups of a spam's 50 sites, each host on a network of its own and
// under a domain of its own, against RDAP services on loopback that wait
// 50 ms before each answer: 50 network and 50 registrar lookups. The
// argument is how many run at a time (1: one after another). Each line
// shows the serial sum of the services' delays ("serial_ms") and its real
// time as a share of that sum ("x_serial").
#include "core/iana/IanaRegistry.h"
#include "core/sites/SiteLookups.h"
#include "support/RdapPeer.h"
#include "support/TempDir.h"
#include "support/WhoisPeer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace {

constexpr int kDelayMs = 50;
constexpr int kHosts = 50;

class QuietObserver : public SiteLookupObserver {
public:
    void HostChanged(size_t, const SiteHostLookup&) override { ++calls; }
    void NetworkChanged(size_t, const SiteNetworkLookup&) override { ++calls; }
    void DomainChanged(size_t, const SiteDomainLookup&) override { ++calls; }
    size_t calls = 0;
};

void BM_SiteLookups(benchmark::State& state) {
    RdapAuthority authority;
    RdapPeer networks(authority, RdapPeerOptions::Answering("arin-nested.json").Delaying(kDelayMs));
    RdapPeer registry(authority, RdapPeerOptions::Answering("domain-verisign-nested.json").Delaying(kDelayMs));
    WhoisPeer port43(WhoisPeerOptions::Answering("arin.txt"));  // never asked: RDAP names every desk
    if (!networks.Running() || !registry.Running() || !port43.Running()) {
        state.SkipWithError("the peers did not start");
        return;
    }
    TempDir dir;
    const wxString record = "<registry><record><prefix>203/8</prefix><whois>127.0.0.1</whois>"
                            "<status>ALLOCATED</status><rdap><server>" + networks.Base() +
                            "</server></rdap></record></registry>";
    IanaRegistry v4, v6;
    if (!WriteFileText(dir.File("v4.xml"), record) || !v4.Load(dir.File("v4.xml"))) {
        state.SkipWithError("the registry file was not read");
        return;
    }
    const DomainBootstrapReading bootstrap = ReadDomainBootstrap(
        R"({"services": [[["com"], [")" + registry.Base().utf8_string() + R"("]]]})", CancelFlag());

    MessageSites sites;
    std::map<wxString, IpAddress> addresses;
    for (int i = 0; i < kHosts; ++i) {
        const wxString domain = wxString::Format("shop%d-example.com", i);
        sites.hosts.push_back({"www." + domain, "www." + domain, domain, {}});
        addresses.emplace("www." + domain, IpAddress::FromV4((203u << 24) | (static_cast<uint32_t>(i) << 8) | 10u));
    }
    SiteLookupsRequest request;
    request.parallel = static_cast<size_t>(state.range(0));
    request.networks.lookup.caFile = authority.CaFile();
    request.networks.lookup.abuseStrings.Add("abuse");
    request.registrar.caFile = authority.CaFile();
    request.resolve = [&addresses](const wxString& host, SteadyClock::time_point, const CancelFlag&,
                                   std::vector<IpAddress>& found) {
        found.push_back(addresses.at(host));
        return SocketError();
    };
    const uint16_t port = port43.Port();
    request.networks.planFor = [&v4, &v6, port](const IpAddress& address) {
        WhoisLookupPlan plan = PlanWhoisLookup(address.ToString(), kDefaultIanaEntry, {v4, "v4.xml", v6, "v6.xml"}, true);
        plan.server.port = port;
        return plan;
    };

    const CancelFlag cancel;
    bool found = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        QuietObserver observer;
        const SiteLookups lookups = LookUpSites(sites, request, *bootstrap.bootstrap, observer, cancel);
        found = found && lookups.networks.size() == kHosts &&
                std::all_of(lookups.networks.begin(), lookups.networks.end(),
                            [](const SiteNetworkLookup& n) { return n.state == SiteLookupState::Found; }) &&
                std::all_of(lookups.domains.begin(), lookups.domains.end(),
                            [](const SiteDomainLookup& d) { return d.state == SiteLookupState::Found; });
        benchmark::DoNotOptimize(observer.calls);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (!found)
        state.SkipWithError("a lookup ended without its desk");
    const double serial = 2.0 * kHosts * kDelayMs;
    state.counters["serial_ms"] = serial;
    state.counters["x_serial"] = spent.count() / static_cast<double>(state.iterations()) / serial;
}

BENCHMARK(BM_SiteLookups)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
