#include "core/batch/BatchOrder.h"

#include <wx/datetime.h>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// A Date field as a time: a spam's own date can be anything, and one that
// does not parse comes before every real one.
time_t TimeOfDate(const wxString& date) {
    wxDateTime when;
    wxString::const_iterator end;
    return when.ParseRfc822Date(date, &end) ? when.GetTicks() : 0;
}

// An address as a key that orders numerically, IPv4 before IPv6; no
// address before any.
std::tuple<bool, bool, IpAddress::V6Bytes> AddressKey(const BatchModel& batch, size_t i) {
    const BatchRow& row = batch.Row(i);
    if (!row.source || !row.source->finding || !row.source->finding->source)
        return {false, false, {}};
    const IpAddress& address = row.source->finding->source->address;
    return {true, !address.IsV4(), address.Bytes()};
}

std::tuple<bool, IpAddress::V6Bytes, IpAddress::V6Bytes> NetworkKey(const BatchModel& batch, size_t i) {
    const BatchRow& row = batch.Row(i);
    if (!row.desk || !row.desk->range)
        return {false, {}, {}};
    return {true, row.desk->range->first.Bytes(), row.desk->range->last.Bytes()};
}

template <typename Key>
void SortBy(std::vector<size_t>& order, const BatchModel& batch, bool ascending, Key key) {
    std::vector<decltype(key(batch, size_t{0}))> keys;
    keys.reserve(batch.Size());
    for (size_t i = 0; i < batch.Size(); ++i)
        keys.push_back(key(batch, i));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
}

}  // namespace

std::vector<size_t> OrderOfRows(const BatchModel& batch, BatchColumn column, bool ascending) {
    std::vector<size_t> order(batch.Size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (batch.Size() == 0)
        return order;
    switch (column) {
    case BatchColumn::Date:
        SortBy(order, batch, ascending, [](const BatchModel& b, size_t i) { return TimeOfDate(b.Entry(i).fields.date); });
        break;
    case BatchColumn::From:
        SortBy(order, batch, ascending, [](const BatchModel& b, size_t i) { return b.Entry(i).fields.from.Lower(); });
        break;
    case BatchColumn::Subject:
        SortBy(order, batch, ascending, [](const BatchModel& b, size_t i) { return b.Entry(i).fields.subject.Lower(); });
        break;
    case BatchColumn::Source:
        SortBy(order, batch, ascending, AddressKey);
        break;
    case BatchColumn::Network:
        SortBy(order, batch, ascending, NetworkKey);
        break;
    case BatchColumn::Desk:
        SortBy(order, batch, ascending, [](const BatchModel& b, size_t i) { return DeskText(b.Row(i)).Lower(); });
        break;
    case BatchColumn::Status:
        SortBy(order, batch, ascending, [](const BatchModel& b, size_t i) { return static_cast<int>(b.Row(i).state); });
        break;
    }
    return order;
}
