// "Reported before?" for a message and a desk, asked of a history of
// 100,000 reports (a thousand desks, each message reported to a few of
// them): a hit by Message-ID, a hit by content only, and a miss. Each must
// answer in well under a millisecond, whatever the size of the history.
// Beside them, what the History window waits for: its newest rows, the
// list for a part of a desk's address as typed into its filter, and the
// whole list, which the CSV export reads.
#include "core/history/ReportHistory.h"
#include "core/history/HistorySource.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <memory>

namespace {

constexpr int64_t kDesks = 1000;

wxString Desk(int64_t i) { return wxString::Format("abuse@net%lld.example", static_cast<long long>(i % kDesks)); }
wxString MessageId(int64_t i) { return wxString::Format("%lld.spam@bulk.example", static_cast<long long>(i / 3)); }
wxString Digest(int64_t i) { return wxString::Format("%064llx", static_cast<unsigned long long>(i / 3)); }

// A history file of `rows` reports, made once per size.
class FilledHistory {
public:
    explicit FilledHistory(int64_t rows) : m_path(wxFileName::CreateTempFileName("vantrel-bench-history")) {
        wxRemoveFile(m_path);
        auto opened = ReportHistory::Open(m_path);
        if (auto* history = std::get_if<std::unique_ptr<ReportHistory>>(&opened))
            m_history = std::move(*history);
        else
            return;
        std::vector<ReportRecord> batch;
        for (int64_t i = 0; i < rows; ++i) {
            ReportRecord& row = batch.emplace_back();
            row.reportedAt = 1'700'000'000 + i * 60;
            row.reportNumber = wxString::Format("R%lld", static_cast<long long>(i));
            row.profile = "Home";
            row.desk = Desk(i);
            row.kind = "SourceNetwork";
            row.sourceAddress = wxString::Format("192.0.%lld.%lld", static_cast<long long>(i / 256 % 256),
                                                 static_cast<long long>(i % 256));
            row.messageId = MessageId(i);
            row.contentDigest = Digest(i);
            row.format = "Plain";
            if (batch.size() == 10000 || i + 1 == rows) {
                if (m_history->Record(batch))
                    m_history.reset();
                if (!m_history)
                    return;
                batch.clear();
            }
        }
    }
    ~FilledHistory() {
        m_history.reset();
        wxRemoveFile(m_path);
    }
    ReportHistory* History() { return m_history.get(); }

private:
    wxString m_path;
    std::unique_ptr<ReportHistory> m_history;
};

enum class Asked { ByMessageId, ByContent, Miss };

void AskReportedBefore(benchmark::State& state, Asked asked) {
    const int64_t rows = state.range(0);
    FilledHistory filled(rows);
    if (!filled.History()) {
        state.SkipWithError("the history could not be filled");
        return;
    }
    int64_t i = rows / 2;
    for (auto _ : state) {
        const wxString messageId = asked == Asked::ByMessageId ? MessageId(i) : wxString("not.there@spam");
        const wxString digest = asked == Asked::ByContent ? Digest(i) : wxString("ffff");
        auto answer = filled.History()->ReportedBefore(Desk(i), messageId, digest);
        const auto* prior = std::get_if<std::optional<PriorReport>>(&answer);
        if (!prior || prior->has_value() != (asked != Asked::Miss)) {
            state.SkipWithError("wrong answer");
            break;
        }
        benchmark::DoNotOptimize(answer);
        i = (i + 7919) % rows;
    }
    state.SetComplexityN(rows);
}

void BM_ReportedBeforeByMessageId(benchmark::State& state) { AskReportedBefore(state, Asked::ByMessageId); }
void BM_ReportedBeforeByContent(benchmark::State& state) { AskReportedBefore(state, Asked::ByContent); }
void BM_ReportedBeforeMiss(benchmark::State& state) { AskReportedBefore(state, Asked::Miss); }

void ListRows(benchmark::State& state, const HistoryFilter& filter) {
    const int64_t rows = state.range(0);
    FilledHistory filled(rows);
    if (!filled.History()) {
        state.SkipWithError("the history could not be filled");
        return;
    }
    size_t listed = 0;
    for (auto _ : state) {
        auto answer = filled.History()->List(filter);
        const auto* found = std::get_if<std::vector<ReportRecord>>(&answer);
        if (!found || found->empty()) {
            state.SkipWithError("nothing listed");
            break;
        }
        listed = found->size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["rows"] = static_cast<double>(listed);
}

void BM_HistoryListAll(benchmark::State& state) { ListRows(state, {}); }
void BM_HistoryListShown(benchmark::State& state) { ListRows(state, {"", "", 0, 0, kHistoryRowsShown}); }
void BM_HistoryListDesk(benchmark::State& state) { ListRows(state, {"net42.", "", 0, 0}); }

}  // namespace

BENCHMARK(BM_HistoryListShown)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryListAll)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryListDesk)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportedBeforeByMessageId)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportedBeforeByContent)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportedBeforeMiss)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
