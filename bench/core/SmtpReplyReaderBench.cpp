// Reading what an SMTP server sends, line by line as libcurl hands it over:
// a long run of continuation lines must cost time in proportion to its
// length.
#include "core/smtp/SmtpReplyReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_SmtpReplyLineByLine(benchmark::State& state) {
    const std::string line = "250-PIPELINING and a few words more\r\n";
    size_t replies = 0;
    for (auto _ : state) {
        SmtpReplyReader reader;
        for (int64_t i = 0; i < state.range(0); ++i) {
            reader.Feed(line);
            if (reader.TakeReply())
                ++replies;
        }
        benchmark::DoNotOptimize(replies);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * line.size());
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SmtpReplyLineByLine)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
