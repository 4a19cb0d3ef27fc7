// What a list of the reports sent reads: the rows a filter lets through,
// and how many there are.
#pragma once

#include "core/history/HistoryProblem.h"
#include "core/history/ReportRecord.h"

#include <cstdint>
#include <variant>
#include <vector>

template <typename T>
using HistoryResult = std::variant<T, HistoryProblem>;

// How many rows a list of the history shows at the most: more are read
// slowly and scrolled through by nobody; the filters narrow them.
constexpr int64_t kHistoryRowsShown = 5000;

class HistorySource {
public:
    // The newest first, filter.most of them at the most.
    virtual HistoryResult<std::vector<ReportRecord>> List(const HistoryFilter& filter) = 0;
    // All the filter lets through, whatever its `most`.
    virtual HistoryResult<int64_t> Count(const HistoryFilter& filter) = 0;

protected:
    ~HistorySource() = default;
};
