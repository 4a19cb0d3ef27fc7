#include "core/history/ReportHistory.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

ReportRecord Report(int64_t at, const wxString& desk, const wxString& messageId, const wxString& digest,
                    const wxString& address = "192.0.2.7") {
    ReportRecord row;
    row.reportedAt = at;
    row.reportNumber = wxString::Format("N%lld", static_cast<long long>(at));
    row.profile = "Home";
    row.desk = desk;
    row.kind = "SourceNetwork";
    row.sourceAddress = address;
    row.messageId = messageId;
    row.contentDigest = digest;
    row.format = "Plain";
    return row;
}

class ReportHistoryTest : public testing::Test {
protected:
    void SetUp() override {
        auto opened = ReportHistory::Open(Path());
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ReportHistory>>(opened))
            << std::get<HistoryProblem>(opened).detail;
        m_history = std::move(std::get<std::unique_ptr<ReportHistory>>(opened));
    }
    wxString Path() const { return m_dir.File("history.sqlite"); }
    std::optional<PriorReport> Before(const wxString& desk, const wxString& messageId, const wxString& digest) {
        auto answer = m_history->ReportedBefore(desk, messageId, digest);
        EXPECT_TRUE(std::holds_alternative<std::optional<PriorReport>>(answer));
        return std::get<std::optional<PriorReport>>(answer);
    }
    // When the last report was; -1 when there was none.
    int64_t LastAt(const wxString& desk, const wxString& messageId, const wxString& digest) {
        const std::optional<PriorReport> prior = Before(desk, messageId, digest);
        return prior ? prior->reportedAt : -1;
    }
    std::vector<ReportRecord> Listed(const HistoryFilter& filter) {
        auto answer = m_history->List(filter);
        EXPECT_TRUE(std::holds_alternative<std::vector<ReportRecord>>(answer));
        return std::get<std::vector<ReportRecord>>(answer);
    }

    TempDir m_dir;
    std::unique_ptr<ReportHistory> m_history;
};

TEST_F(ReportHistoryTest, TheLastReportOfTheMessageToThatDeskIsFound) {
    ASSERT_FALSE(m_history->Record({Report(100, "abuse@net.example", "id-1@spam", "d1"),
                                    Report(100, "noc@net.example", "id-1@spam", "d1")}));
    ASSERT_FALSE(m_history->Record({Report(300, "abuse@net.example", "id-1@spam", "d1")}));
    ASSERT_FALSE(m_history->Record({Report(200, "abuse@net.example", "id-1@spam", "d1")}));

    const std::optional<PriorReport> last = Before("abuse@net.example", "id-1@spam", "d1");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->reportedAt, 300);
    EXPECT_EQ(last->desk, "abuse@net.example");
    EXPECT_EQ(LastAt("noc@net.example", "id-1@spam", "d1"), 100);
    EXPECT_FALSE(Before("abuse@other.example", "id-1@spam", "d1"));
}

TEST_F(ReportHistoryTest, EitherTheMessageIdOrTheContentMatchesButNeverAnEmptyOne) {
    ASSERT_FALSE(m_history->Record({Report(100, "Abuse@Net.Example", "id-1@spam", "d1"),
                                    Report(200, "abuse@net.example", "", "")}));
    EXPECT_EQ(LastAt("abuse@net.example", "id-1@spam", "other"), 100);
    EXPECT_EQ(LastAt("abuse@net.example", "other@spam", "d1"), 100);
    EXPECT_EQ(LastAt("ABUSE@net.example", "id-1@spam", "d1"), 100) << "desks compared in any case";
    EXPECT_FALSE(Before("abuse@net.example", "other@spam", "other"));
    // A spam without Message-ID and body is not the same as every other such spam.
    EXPECT_FALSE(Before("abuse@net.example", "", ""));
}

TEST_F(ReportHistoryTest, RowsStayWhenTheFileIsOpenedAgain) {
    ASSERT_FALSE(m_history->Record({Report(100, "abuse@net.example", "id-1@spam", "d1")}));
    ASSERT_FALSE(m_history->SaveContacts({{"192.0.2.0", "192.0.2.255", "abuse@net.example", "rdap.arin.net",
                                           "NET-EXAMPLE", 50}}));
    m_history.reset();
    auto opened = ReportHistory::Open(Path());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ReportHistory>>(opened));
    m_history = std::move(std::get<std::unique_ptr<ReportHistory>>(opened));

    const std::vector<ReportRecord> rows = Listed({});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].reportNumber, "N100");
    EXPECT_EQ(rows[0].profile, "Home");
    EXPECT_EQ(rows[0].kind, "SourceNetwork");
    EXPECT_EQ(rows[0].sourceAddress, "192.0.2.7");
    EXPECT_EQ(rows[0].messageId, "id-1@spam");
    EXPECT_EQ(rows[0].contentDigest, "d1");
    EXPECT_EQ(rows[0].format, "Plain");
    auto contacts = m_history->LoadContacts();
    ASSERT_TRUE(std::holds_alternative<std::vector<ContactRow>>(contacts));
    ASSERT_EQ(std::get<std::vector<ContactRow>>(contacts).size(), 1u);
}

TEST_F(ReportHistoryTest, ContactsOfTheSameRangeAreReplaced) {
    ASSERT_FALSE(m_history->SaveContacts({{"192.0.2.0", "192.0.2.255", "old@net.example", "whois", "OLD", 50},
                                          {"2001:db8::", "2001:db8::ffff", "v6@net.example", "rdap", "SIX", 60}}));
    ASSERT_FALSE(m_history->SaveContacts({{"192.0.2.0", "192.0.2.255", "new@net.example", "rdap", "NEW", 70}}));
    auto loaded = m_history->LoadContacts();
    ASSERT_TRUE(std::holds_alternative<std::vector<ContactRow>>(loaded));
    const std::vector<ContactRow>& rows = std::get<std::vector<ContactRow>>(loaded);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].abuseAddress, "new@net.example");
    EXPECT_EQ(rows[0].name, "NEW");
    EXPECT_EQ(rows[0].foundAt, 70);
    EXPECT_EQ(rows[1].rangeLast, "2001:db8::ffff");
    EXPECT_EQ(rows[1].source, "rdap");
}

TEST_F(ReportHistoryTest, ValuesWithQuotesAndSqlAreKeptAsTheyAre) {
    const wxString hostile = L"x'); DROP TABLE reports; --\"\u00e9";
    ASSERT_FALSE(m_history->Record({Report(100, "abuse@net.example", hostile, "d1")}));
    const std::optional<PriorReport> prior = Before("abuse@net.example", hostile, "");
    ASSERT_TRUE(prior);
    EXPECT_EQ(prior->reportedAt, 100);
    const std::vector<ReportRecord> rows = Listed({});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].messageId, hostile);
}

TEST_F(ReportHistoryTest, TheNewestRowsOnlyWhenAskedAndTheCountOfAll) {
    std::vector<ReportRecord> rows;
    for (int64_t at = 1; at <= 10; ++at)
        rows.push_back(Report(at * 100, at % 2 ? "abuse@odd.example" : "abuse@even.example", "", ""));
    ASSERT_FALSE(m_history->Record(rows));
    HistoryFilter filter{"odd", "", 0, 0, 2};
    std::vector<int64_t> listed;
    for (const ReportRecord& row : Listed(filter))
        listed.push_back(row.reportedAt);
    EXPECT_EQ(listed, (std::vector<int64_t>{900, 700}));
    auto count = m_history->Count(filter);
    ASSERT_TRUE(std::holds_alternative<int64_t>(count));
    EXPECT_EQ(std::get<int64_t>(count), 5);
    filter.from = 400;
    EXPECT_EQ(std::get<int64_t>(m_history->Count(filter)), 3);
    EXPECT_EQ(Listed({}).size(), 10u);
}

struct FilterCase {
    const char* name;
    HistoryFilter filter;
    std::vector<int64_t> listed;  // reportedAt of the rows, newest first
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class HistoryListFilter : public ReportHistoryTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(HistoryListFilter, ListsTheRowsTheFilterLetsThrough) {
    ASSERT_FALSE(m_history->Record({Report(100, "abuse@one.example", "a", "", "192.0.2.7"),
                                    Report(200, "abuse@two.example", "b", "", "198.51.100.9"),
                                    Report(300, "noc@one.example", "c", "", "2001:DB8::1"),
                                    Report(400, "abuse@two.example", "d", "", "192.0.2.70")}));
    std::vector<int64_t> listed;
    for (const ReportRecord& row : Listed(GetParam().filter))
        listed.push_back(row.reportedAt);
    EXPECT_EQ(listed, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryListFilter,
    testing::Values(FilterCase{"no filter", {}, {400, 300, 200, 100}},
                    FilterCase{"desk part in any case", {"TWO.example", "", 0, 0}, {400, 200}},
                    FilterCase{"desk part", {"one", "", 0, 0}, {300, 100}},
                    FilterCase{"address part", {"", "192.0.2.7", 0, 0}, {400, 100}},
                    FilterCase{"IPv6 address in any case", {"", "2001:db8", 0, 0}, {300}},
                    FilterCase{"from a date", {"", "", 200, 0}, {400, 300, 200}},
                    FilterCase{"until a date", {"", "", 0, 200}, {200, 100}},
                    FilterCase{"range and desk", {"abuse@", "", 150, 350}, {200}},
                    FilterCase{"nothing matches", {"nobody", "", 0, 0}, {}}),
    CaseName());

}  // namespace
