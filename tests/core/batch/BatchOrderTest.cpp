#include "BatchTestRows.h"
#include "core/batch/BatchOrder.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// Four messages: their dates out of order (one that does not parse), two
// from one network, sources that order differently as text and as numbers.
BatchModel FourRows() {
    BatchModel batch(MailboxOf({
        {"Sun, 3 Jan 2027 12:00:00 +0000", "Zed <z@spam.example>", "b offer"},
        {"not a date", "alice@spam.example", "A offer"},
        {"Sun, 3 Jan 2027 09:00:00 -0500", "bob@spam.example", "c offer"},
        {"Sat, 2 Jan 2027 23:00:00 +0000", "Carol <c@spam.example>", "d offer"},
    }));
    batch.SetSource(0, SourceAt("10.0.0.10"));
    batch.SetSource(1, SourceAt("10.0.0.9"));
    batch.SetSource(2, SourceAt("2001:db8::1"));
    batch.SetSource(3, SourceAt(""));
    batch.SetDesk(DeskOf("10.0.0.10", NetworkDeskState::Found, "abuse@ten.example", "10.0.0.0", "10.255.255.255"));
    batch.SetDesk(DeskOf("10.0.0.9", NetworkDeskState::Found, "abuse@ten.example", "10.0.0.0", "10.255.255.255"));
    batch.SetDesk(DeskOf("2001:db8::1", NetworkDeskState::Found, "Abuse@doc.example", "2001:db8::", "2001:db8::ffff"));
    return batch;
}

struct OrderCase {
    const char* name;
    BatchColumn column;
    bool ascending;
    std::vector<size_t> order;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class Order : public testing::TestWithParam<OrderCase> {};

TEST_P(Order, OfTheRows) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(OrderOfRows(FourRows(), c.column, c.ascending), c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Order,
    testing::Values(
        // 09:00 -0500 is 14:00 UTC: after noon UTC.
        OrderCase{"date by the time it names", BatchColumn::Date, true, {1, 3, 0, 2}},
        OrderCase{"date newest first", BatchColumn::Date, false, {2, 0, 3, 1}},
        OrderCase{"from in any case", BatchColumn::From, true, {1, 2, 3, 0}},
        OrderCase{"subject in any case", BatchColumn::Subject, true, {1, 0, 2, 3}},
        OrderCase{"source as numbers, IPv4 first", BatchColumn::Source, true, {3, 1, 0, 2}},
        OrderCase{"desk groups its rows in mailbox order", BatchColumn::Desk, true, {3, 2, 0, 1}},
        OrderCase{"desk down keeps each group's order", BatchColumn::Desk, false, {0, 1, 2, 3}},
        OrderCase{"network groups its rows", BatchColumn::Network, true, {3, 0, 1, 2}},
        OrderCase{"status", BatchColumn::Status, true, {0, 1, 2, 3}}),
    CaseName());

TEST(BatchOrder, AnEmptyBatchHasNoRows) {
    EXPECT_TRUE(OrderOfRows(BatchModel(Mailbox{}), BatchColumn::Date, true).empty());
}

}  // namespace
