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
        EXPECT_EQ(row.kind, "SourceNetwork");
        EXPECT_EQ(row.sourceAddress, "192.0.2.7");
        EXPECT_EQ(row.messageId, "id@spam");
        EXPECT_EQ(row.contentDigest, "d1");
        EXPECT_EQ(row.format, ReportFormatName(ReportFormat::Arf));
    }
}

TEST(DraftRecords, EachDeskKindIsKeptAsAWordWithWhatItsReportIsAbout) {
    ReportDraft base;
    base.reportAddress = "192.0.2.7";
    base.profile.reportNumber = "A7";
    struct KindCase {
        ReportDesk desk;
        const char* kind;
        const char* about;
    };
    const KindCase cases[] = {
        {{ReportKind::SourceNetwork, {"abuse@source.example"}, "SOURCE-NET", "", "", {}}, "SourceNetwork", "192.0.2.7"},
        {{ReportKind::HostingNetwork, {"abuse@host.example"}, "HOST-NET", "198.51.100.4", "", {"http://shop.example/"}},
         "HostingNetwork", "198.51.100.4"},
        {{ReportKind::Registrar, {"abuse@registrar.example"}, "Registrar Inc.", "", "shop.example", {"http://shop.example/"}},
         "Registrar", "shop.example"},
    };
    for (const KindCase& c : cases) {
        const std::vector<ReportDraft> drafts = DraftsForDesks(base, {c.desk});
        ASSERT_EQ(drafts.size(), 1u);
        const std::vector<ReportRecord> rows = RecordsOfReport(drafts[0], {"id@spam", "d1"}, 100);
        ASSERT_EQ(rows.size(), 1u) << c.kind;
        EXPECT_EQ(rows[0].kind, c.kind);
        EXPECT_EQ(rows[0].sourceAddress, c.about) << c.kind;
        EXPECT_EQ(rows[0].desk, c.desk.to.front()) << c.kind;
    }
}
