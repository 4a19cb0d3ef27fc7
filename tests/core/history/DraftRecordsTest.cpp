#include "core/history/DraftRecords.h"

#include <gtest/gtest.h>

TEST(DraftRecords, ARowPerDeskWithTheNumberTheReportWentWith) {
    ReportDraft draft;
    draft.reportAddress = "192.0.2.7";
    draft.profile.label = "Home";
    draft.profile.reportNumber = "A7";
    draft.profile.format = ReportFormat::Arf;
    draft.to = {"Abuse@Net.Example", "noc@net.example"};
    const std::vector<ReportRecord> rows = RecordsOfReport(draft, {"id@spam", "d1"}, 100);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].desk, "abuse@net.example");
    EXPECT_EQ(rows[1].desk, "noc@net.example");
    for (const ReportRecord& row : rows) {
        EXPECT_EQ(row.reportedAt, 100);
        EXPECT_EQ(row.reportNumber, "A7");
        EXPECT_EQ(row.profile, "Home");
        EXPECT_EQ(row.kind, kSourceNetworkKind);
        EXPECT_EQ(row.sourceAddress, "192.0.2.7");
        EXPECT_EQ(row.messageId, "id@spam");
        EXPECT_EQ(row.contentDigest, "d1");
        EXPECT_EQ(row.format, ReportFormatName(ReportFormat::Arf));
    }
}
