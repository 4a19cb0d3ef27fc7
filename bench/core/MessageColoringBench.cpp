// The matching behind a paste: the five colourings of a message and their
// match lists, without any window.
#include "bench/SpamSample.h"
#include "core/message/MessageColoring.h"

#include <benchmark/benchmark.h>

namespace {

void RunColoring(benchmark::State& state, const wxString& text) {
    const std::wstring_view view(text.wc_str(), text.length());
    size_t spans = 0;
    for (auto _ : state) {
        const MessageColoring coloring = ComputeMessageColoring(view);
        spans = coloring.spans.size();
        benchmark::DoNotOptimize(coloring.spans.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.utf8_str().length());
    state.SetComplexityN(state.range(0));
    state.counters["spans"] = static_cast<double>(spans);
}

void BM_ColorSpam(benchmark::State& state) { RunColoring(state, SpamSample(state.range(0))); }
void BM_ColorHostileMix(benchmark::State& state) { RunColoring(state, HostileMixSample(state.range(0))); }
void BM_ColorHostileRuns(benchmark::State& state) { RunColoring(state, HostileRunsSample(state.range(0))); }

#define SIZES ->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ColorSpam) SIZES;
BENCHMARK(BM_ColorHostileMix) SIZES;
BENCHMARK(BM_ColorHostileRuns) SIZES;

}  // namespace
