// The WhoIs lookup against responders on loopback that wait 50 ms before
// each answer: RDAP that answers 429 and then port 43, and port 43 with two
// referral hops (IANA to ARIN to the network's rwhois server). Each line
// shows its real time beside the sum of the servers' delays
// ("delays_ms") and their ratio ("x_delays"); the lookup's own work is
// what the ratio adds to 1.
#include "core/whois/WhoisLookup.h"
#include "support/RdapPeer.h"
#include "support/WhoisPeer.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kDelayMs = 50;

class QuietObserver : public WhoisLookupObserver {
public:
    void Append(const wxString& text) override { appended += text.length(); }
    void Progress(const wxString&) override {}
    size_t appended = 0;
};

WhoisLookupPlan PortPlan(const WhoisPeer& first) {
    const IanaRegistry none;
    return PlanWhoisLookup("198.51.100.23", first.Entry(), {none, "", none, ""}, true);
}

void RunLookups(benchmark::State& state, const WhoisLookupRequest& request, int servers) {
    const CancelFlag cancel;
    std::chrono::duration<double, std::milli> spent{0};
    bool found = true;
    for (auto _ : state) {
        QuietObserver observer;
        const auto start = std::chrono::steady_clock::now();
        const WhoisLookupOutcome outcome = RunWhoisLookup(request, observer, cancel);
        spent += std::chrono::steady_clock::now() - start;
        found = found && outcome.contact.has_value();
        benchmark::DoNotOptimize(observer.appended);
    }
    if (!found)
        state.SkipWithError("a lookup ended without its contact");
    const double delays = servers * kDelayMs;
    state.counters["delays_ms"] = delays;
    state.counters["x_delays"] = spent.count() / static_cast<double>(state.iterations()) / delays;
}

void BM_WhoisLookupRdapThenPort43(benchmark::State& state) {
    RdapAuthority authority;
    RdapPeer rdap(authority, RdapPeerOptions::WithStatus(429).Delaying(kDelayMs));
    WhoisPeer ripe(WhoisPeerOptions::Answering("ripe.txt").Delaying(kDelayMs));
    if (!rdap.Running() || !ripe.Running()) {
        state.SkipWithError("the peers did not start");
        return;
    }
    WhoisLookupRequest request;
    request.plan = PortPlan(ripe);
    request.plan.rdapWanted = true;
    request.plan.rdapBase = rdap.Base();
    request.caFile = authority.CaFile();
    request.abuseStrings.Add("abuse");
    RunLookups(state, request, 2);
}

void BM_WhoisLookupTwoReferrals(benchmark::State& state) {
    WhoisPeer rwhois(WhoisPeerOptions::Behaving("open", "rwhois.txt").Delaying(kDelayMs));
    WhoisPeer arin(WhoisPeerOptions::Answering("arin-rwhois.txt")
                       .Rewriting("rwhois://rwhois.samplehosting.example:4321", "rwhois://" + rwhois.Entry())
                       .Delaying(kDelayMs));
    WhoisPeer iana(WhoisPeerOptions::Answering("iana.txt").Rewriting("whois.arin.net", arin.Entry()).Delaying(kDelayMs));
    if (!rwhois.Running() || !arin.Running() || !iana.Running()) {
        state.SkipWithError("the peers did not start");
        return;
    }
    WhoisLookupRequest request;
    request.plan = PortPlan(iana);
    request.registries.Set("ARIN", {"127.0.0.1", arin.Port()});
    request.abuseStrings.Add("abuse");
    RunLookups(state, request, 3);
}

#define LOOKUP ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)
BENCHMARK(BM_WhoisLookupRdapThenPort43) LOOKUP;
BENCHMARK(BM_WhoisLookupTwoReferrals) LOOKUP;

}  // namespace
