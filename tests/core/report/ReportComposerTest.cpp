#include "core/report/ReportComposer.h"

#include <gtest/gtest.h>

namespace {

ReportFields MinimalReport() {
    ReportFields fields;
    fields.fromAddress = "me@example.org";
    fields.recipients = "a@example.net;b@example.net";
    fields.subject = "Spam";
    fields.dateText = "13/04/15 10:05:09 ";
    fields.body = "only line";
    fields.version = {0, 7, 19};
    return fields;
}

std::vector<wxString> Texts(const std::vector<SmtpDataLine>& lines) {
    std::vector<wxString> texts;
    for (const SmtpDataLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

TEST(ComposeReport, LeavesOutTheOptionalLines) {
    const std::vector<wxString> expected = {
        "From:  <me@example.org>\r\n",  // no name: two blanks
        "To: <a@example.net;b@example.net>\r\n",
        "Subject: Spam\r\n",
        "X-Mailer: Vantrel - SPAM Reporter - Ver. 0.7  - Build: 19\r\n",
        "Mime-Version: 1.0\r\n",
        "Content-Type: text/plain;          charset=us-ascii\r\n",
        "Date: 13/04/15 10:05:09 \r\n",
        "Organization: \r\n",
        "\r\n",
        "only line\r\n",
    };
    EXPECT_EQ(Texts(ComposeReport(MinimalReport())), expected);
}

TEST(ComposeReport, WritesEveryOptionalLineInItsPlace) {
    ReportFields fields = MinimalReport();
    fields.fromName = "Rita";
    fields.bcc = "copy@example.org";
    fields.organization = "Org";
    fields.reportNumber = "ABC123";
    fields.preamble = ".Spam from your network";
    fields.divider = " - divider - ";
    fields.body = "first\r\n.\rthird\n";
    const std::vector<wxString> expected = {
        "From: Rita <me@example.org>\r\n",
        "To: <a@example.net;b@example.net>\r\n",
        "Bcc: <copy@example.org>\r\n",
        "Subject: Spam\r\n",
        "X-Mailer: Vantrel - SPAM Reporter - Ver. 0.7  - Build: 19\r\n",
        "Mime-Version: 1.0\r\n",
        "Content-Type: text/plain;          charset=us-ascii\r\n",
        "Date: 13/04/15 10:05:09 \r\n",
        "Organization: Org\r\n",
        "X-Report-No: ABC123\r\n",
        "\r\n",
        "\r\n\r\n..Spam from your network\r\n\r\n",
        " - divider - \r\n",
        "first\r\n",
        "..\r\n",
        "third\r\n",
        "\r\n",
    };
    const auto lines = ComposeReport(fields);
    EXPECT_EQ(Texts(lines), expected);

    // Only the From: line stays out of the logs; progress marks the parts.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].logged, i != 0) << i;
    EXPECT_EQ(lines[0].progress, "Sending headers ...");
    EXPECT_EQ(lines[4].progress, "Sending subject ...");
    EXPECT_EQ(lines[11].progress, "Sending preamble ...");
}

TEST(SplitLines, SplitsAtEveryKindOfLineEnd) {
    EXPECT_EQ(SplitLines(""), std::vector<wxString>{""});
    EXPECT_EQ(SplitLines("a"), std::vector<wxString>{"a"});
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<wxString>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<wxString>{"a", "", "b", ""}));
    EXPECT_EQ(SplitLines("a\n\r\n"), (std::vector<wxString>{"a", "", ""}));
}

TEST(DotStuffed, AddsOneDotOnlyInFront) {
    EXPECT_EQ(DotStuffed("."), "..");
    EXPECT_EQ(DotStuffed("..x"), "...x");
    EXPECT_EQ(DotStuffed(" .x"), " .x");
    EXPECT_EQ(DotStuffed("x."), "x.");
    EXPECT_EQ(DotStuffed(""), "");
}

}  // namespace
