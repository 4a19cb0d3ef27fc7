#include "core/report/ReportDraft.h"

#include "core/report/ReportComposer.h"
#include "core/report/ReportSummary.h"
#include "support/ReportParser.h"
#include "support/RelayedSpam.h"
#include "support/SourceIn.h"

#include <gtest/gtest.h>

namespace {

const wxString kSpam = RelayedSpam("Dear rita, buy now\n");

ReportDraft Draft(ReportFormat format) {
    SenderProfile profile;
    profile.fromAddress = "me@example.org";
    profile.reportNumber = "ABC123";
    profile.format = format;
    ReportDraft draft = RelayedSpamDraft("Dear rita, buy now\n", profile);
    draft.to = {"abuse@spamhost.example"};
    draft.preamble.reset();
    return draft;
}

ParsedReport ArfOf(const ReportDraft& draft) {
    std::string data;
    for (const SmtpDataLine& line : ComposeReport(FieldsOfDraft(draft, "ABC123")))
        data += line.text.utf8_string();
    return ParseReport(data);
}

}  // namespace

TEST(ReportDraft, IsAboutTheSourceFoundWhenTheMessageArrives) {
    const ReportDraft draft = Draft(ReportFormat::Arf);
    EXPECT_EQ(draft.reportAddress, "185.117.42.77");
    const ParsedReport report = ArfOf(draft);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report["fb.Source-IP"], "185.117.42.77");
    EXPECT_EQ(report["subject"], "Spam from 185.117.42.77");
    EXPECT_EQ(report["fb.Original-Rcpt-To"], "<rita@mailbox.example>");
    EXPECT_NE(report["readable"].find("Received by:      mx2.mailbox.example"), std::string::npos);
}

// A WhoIs lookup of another address makes the report about that address:
// the subject, the summary and ARF's Source-IP all name it, and the hop
// the trace path found for the other one is not told of it.
TEST(ReportDraft, AnAddressLookedUpInsteadIsTheOneEveryFieldNames) {
    ReportDraft draft = Draft(ReportFormat::Arf);
    draft.reportAddress = "203.0.113.9";
    const ParsedReport report = ArfOf(draft);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report["fb.Source-IP"], "203.0.113.9");
    EXPECT_EQ(report["subject"], "Spam from 203.0.113.9");
    EXPECT_NE(report["readable"].find("Source address:   203.0.113.9"), std::string::npos) << report["readable"];
    EXPECT_NE(report["readable"].find("How it was found: chosen by the reporter; the Received lines gave "
                                      "185.117.42.77 as the source"),
              std::string::npos)
        << report["readable"];
    EXPECT_EQ(report["readable"].find("Received by:"), std::string::npos) << report["readable"];
    EXPECT_EQ(report.values.count("fb.Arrival-Date"), 0u);
}

TEST(ReportDraft, MungingHidesTheRecipientsInTheReportAndLeavesTheMessageAsGiven) {
    ReportDraft draft = Draft(ReportFormat::Arf);
    draft.choices.munge = true;
    const ReportFields fields = FieldsOfDraft(draft, "ABC123");
    EXPECT_EQ(draft.message, kSpam);
    EXPECT_FALSE(fields.body.Contains("rita")) << fields.body;
    EXPECT_TRUE(fields.body.Contains("To: **Deleted**"));
    const ParsedReport report = ArfOf(draft);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.values.count("fb.Original-Rcpt-To"), 0u);
    EXPECT_EQ(report["fb.Source-IP"], "185.117.42.77");
}

TEST(ReportDraft, TheNumberGoesInOnlyWhenReportNumbersAreWanted) {
    ReportDraft draft = Draft(ReportFormat::Plain);
    EXPECT_EQ(FieldsOfDraft(draft, "ABC123").reportNumber, std::optional<wxString>("ABC123"));
    draft.choices.reportNumbersWanted = false;
    EXPECT_EQ(FieldsOfDraft(draft, "ABC123").reportNumber, std::nullopt);
}
