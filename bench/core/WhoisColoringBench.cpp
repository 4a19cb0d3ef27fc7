// The highlighting at the end of a WhoIs session as a computation: the six
// passes over the whole results, the abuse contact and the scroll target.
#include "bench/SpamSample.h"
#include "bench/WhoisSample.h"
#include "core/whois/WhoisColoring.h"

#include <benchmark/benchmark.h>

namespace {

void RunColoring(benchmark::State& state, const wxString& text) {
    const std::wstring_view view(text.wc_str(), text.length());
    wxArrayString abuse;
    abuse.Add("abuse");
    size_t spans = 0;
    for (auto _ : state) {
        const WhoisColoring coloring = ComputeWhoisColoring(view, abuse);
        spans = coloring.spans.size();
        benchmark::DoNotOptimize(coloring.contact);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.utf8_str().length());
    state.SetComplexityN(state.range(0));
    state.counters["spans"] = static_cast<double>(spans);
}

// Registry answers, and answers made to slow a matcher down (long runs of
// letters, dots and at-signs).
void BM_WhoisColoring(benchmark::State& state) { RunColoring(state, WhoisSample(state.range(0))); }
void BM_WhoisColoringHostileMix(benchmark::State& state) { RunColoring(state, HostileMixSample(state.range(0))); }
void BM_WhoisColoringHostileRuns(benchmark::State& state) { RunColoring(state, HostileRunsSample(state.range(0))); }

#define SIZES ->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_WhoisColoring) SIZES;
BENCHMARK(BM_WhoisColoringHostileMix) SIZES;
BENCHMARK(BM_WhoisColoringHostileRuns) SIZES;

}  // namespace
