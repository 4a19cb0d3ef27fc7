// The machine-readable report, read back by Python's e-mail parser with its
// strict policy as an abuse desk's program would read it.
#include "core/report/ArfReport.h"
#include "core/report/ReportComposer.h"

#include "support/ReportParser.h"
#include "support/SourceIn.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>

namespace {

const wxDateTime kMoment(static_cast<time_t>(1709635400));  // Tue, 5 Mar 2024 10:43:20 UTC

const char* const kSpam =
    "Return-Path: <bounce@spam.example>\n"
    "Received: from mx2.mailbox.example (mx2.mailbox.example [198.51.100.12])\n"
    "\tby imap.mailbox.example (Postfix) with ESMTPS id B2C3; Tue,  5 Mar 2024 10:42:19 +0000 (UTC)\n"
    "Received: from relay.spam.example (unknown [185.117.42.77])\n"
    "\tby mx2.mailbox.example (Postfix) with ESMTP id C3D4\n"
    "\tfor <rita@mailbox.example>; Tue,  5 Mar 2024 10:42:18 +0000 (UTC)\n"
    "From: \"Best Offers\" <offers@spam.example>\n"
    "To: rita@mailbox.example\n"
    "Subject: Cheap pills\n"
    "Content-Type: text/plain; charset=us-ascii\n"
    "\n"
    "Dear rita, buy now at http://pills.spam.example/\n";

ReportFields ArfReport() {
    ReportFields fields;
    fields.fromName = wxString::FromUTF8("Rita Grüße");
    fields.fromAddress = "rita@example.org";
    fields.to = {"abuse@spamhost.example"};
    fields.subject = "Spam from {ip} at {date} {unclear}";
    fields.reportNumber = "ABC123";
    fields.preamble = wxString::FromUTF8("Spam from your network, taken in by {host}. Grüße!");
    fields.divider = " - divider - ";
    fields.body = kSpam;
    fields.finding = SourceIn(fields.body);
    fields.version = {0, 7, 19};
    fields.date = kMoment;
    fields.messageId = "<id@example.org>";
    fields.format = ReportFormat::Arf;
    fields.summaryWanted = true;
    return fields;
}

std::string MailData(const std::vector<SmtpDataLine>& lines) {
    std::string data;
    for (const SmtpDataLine& line : lines)
        data += line.text.utf8_string();
    return data;
}

TEST(ArfReport, HasTheThreePartsAndFieldsRfc5965Names) {
    const std::vector<SmtpDataLine> lines = ComposeReport(ArfReport());
    const ParsedReport report = ParseReport(MailData(lines));
    ASSERT_EQ(ArfShapeProblem(report), "");

    // The header lines are the plain report's, fill-ins replaced.
    EXPECT_EQ(report["from"], "Rita Grüße <rita@example.org>");
    EXPECT_EQ(report["to"], "abuse@spamhost.example");
    EXPECT_EQ(report["subject"], "Spam from 185.117.42.77 at 2024-03-05 10:42:18 UTC {unclear}");
    EXPECT_EQ(report["messageId"], "<id@example.org>");
    EXPECT_EQ(report["reportNumber"], "ABC123");
    EXPECT_EQ(report["mailer"], "Vantrel - SPAM Reporter - Ver. 0.7  - Build: 19");
    EXPECT_EQ(report["organization"], "");  // none is set: no empty header
    EXPECT_NE(report["date"], "");

    // For people: the summary block, then the preamble.
    const std::string readable = report["readable"];
    EXPECT_EQ(readable.rfind("Source address:   185.117.42.77\n", 0), 0u) << readable;
    EXPECT_NE(readable.find("Received by:      mx2.mailbox.example at Tue, 05 Mar 2024 10:42:18 +0000 "
                            "(2024-03-05 10:42:18 UTC)\n"),
              std::string::npos)
        << readable;
    EXPECT_NE(readable.find("Report number:    ABC123\n"), std::string::npos) << readable;
    EXPECT_NE(readable.find("How it was found: Received line 2 is the first"), std::string::npos) << readable;
    EXPECT_NE(readable.find("Spam from your network, taken in by mx2.mailbox.example. Grüße!"), std::string::npos);
    EXPECT_EQ(report["readableCharset"], "utf-8");

    // For programs.
    EXPECT_EQ(report["fb.Feedback-Type"], "abuse");
    EXPECT_EQ(report["fb.User-Agent"], "Vantrel/0.7.19");
    EXPECT_EQ(report["fb.Version"], "1");
    EXPECT_EQ(report["fb.Source-IP"], "185.117.42.77");
    EXPECT_EQ(report["fb.Arrival-Date"], "Tue, 05 Mar 2024 10:42:18 +0000");
    EXPECT_EQ(report["fb.Reported-Domain"], "spam.example");
    EXPECT_EQ(report["fb.Original-Rcpt-To"], "<rita@mailbox.example>");

    // The spam itself, whole.
    EXPECT_EQ(report["spamSubject"], "Cheap pills");
    EXPECT_EQ(report["spamHeaders"], "Return-Path,Received,Received,From,To,Subject,Content-Type");
    EXPECT_EQ(report["spamText"], "Dear rita, buy now at http://pills.spam.example/\n");
    EXPECT_EQ(report["eightBit"], "");

    // Progress as the plain report has it.
    EXPECT_TRUE(lines[0].text.StartsWith("From: "));
    EXPECT_EQ(lines[0].progress, "Sending headers ...");
}

TEST(ArfReport, AMungedMessageNamesNoRecipient) {
    struct MungedCase {
        const char* name;
        wxString body;
        bool mungingOn;
    };
    wxString marked = kSpam;
    marked.Replace("To: rita@mailbox.example", "To: **Deleted**");
    marked.Replace("rita", "**Deleted**");
    // Munging blanks the To: line; the Received line's "for" may still name
    // the recipient, and so may a To: line with nothing munging finds.
    wxString unmarked = kSpam;
    unmarked.Replace("To: rita@mailbox.example", "To: undisclosed-recipients:;");
    const MungedCase cases[] = {
        {"the user's Munge, its marker in the text", marked, false},
        {"automatic munging that found nothing to replace", unmarked, true},
    };
    for (const MungedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFields fields = ArfReport();
        fields.body = c.body;
        fields.munged = c.mungingOn;
        const ParsedReport report = ParseReport(MailData(ComposeReport(fields)));
        ASSERT_EQ(report.error, "");
        EXPECT_EQ(report["fb.Source-IP"], "185.117.42.77");
        EXPECT_EQ(report.values.count("fb.Original-Rcpt-To"), 0u);
    }
}

TEST(ArfReport, AHeaderLineOfAMebibyteIsFoldedOrEncodedIntoMailLines) {
    const std::string fillers[] = {std::string(1 << 20, 'a'), std::string(1 << 19, ' ') + std::string(1 << 19, 'w')};
    for (const std::string& filler : fillers) {
        ReportFields fields = ArfReport();
        fields.body = wxString::FromUTF8("X-Filler: " + filler + "\n" + kSpam);
        size_t longest = 0;
        for (const SmtpDataLine& line : ComposeReport(fields))
            longest = std::max(longest, line.text.utf8_string().size());
        EXPECT_LE(longest, 998u + 2);  // with its CR LF
    }
}

TEST(ArfReport, WithoutSourceSummaryOrPreambleItStillSaysWhatItIs) {
    ReportFields fields = ArfReport();
    fields.body = "Subject: no trace\n\nBuy now\n";
    fields.finding = SourceIn(fields.body);
    fields.summaryWanted = false;
    fields.preamble.reset();
    const ParsedReport report = ParseReport(MailData(ComposeReport(fields)));
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report["readable"],
              "This is a report of spam in the Abuse Reporting Format (RFC 5965); the spam is attached.\n");
    EXPECT_EQ(report["subject"], "Spam from unknown at unknown {unclear}");
    EXPECT_EQ(report.values.count("fb.Source-IP"), 0u);
    EXPECT_EQ(report.values.count("fb.Arrival-Date"), 0u);
    EXPECT_EQ(report["fb.Feedback-Type"], "abuse");
}

const std::string kLineOfNoFieldAtopAnAttachedMessage =
    "Subject: parts\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"b1\"\n\n"
    "--b1\nContent-Type: text/plain\n\nhello\n--b1\nContent-Type: message/rfc822\n\n" +
    std::string(1500, 'b') + "\nSubject: inner\n\ninner text\n--b1--\n";

struct IllFormedCase {
    const char* name;
    std::string spam;
    std::string text;  // what the attached message's text parts must read
};

void PrintTo(const IllFormedCase& c, std::ostream* os) { *os << c.name; }

class ArfIllFormedSpam : public testing::TestWithParam<IllFormedCase> {};

TEST_P(ArfIllFormedSpam, IsAttachedAsAMessageEveryStrictParserTakes) {
    ReportFields fields = ArfReport();
    fields.body = wxString::FromUTF8(GetParam().spam.c_str());
    const std::string data = MailData(ComposeReport(fields));
    const ParsedReport report = ParseReport(data);
    ASSERT_EQ(report.error, "") << data;
    EXPECT_EQ(report["defects"], "") << data;
    EXPECT_EQ(report["part2"], "message/rfc822");
    EXPECT_EQ(report["spamText"], GetParam().text) << data;
    EXPECT_LE(std::stoul(report["longestLine"]), 998u);
    EXPECT_EQ(report["eightBit"], "") << data;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArfIllFormedSpam,
    testing::Values(
        IllFormedCase{"no header at all", "Buy now!\nCheap pills\n", "Buy now!\nCheap pills\n"},
        IllFormedCase{"an mbox line and blank lines first",
                      "\n\nFrom bounce@spam.example Tue Mar  5 10:42:30 2024\nSubject: x\n\nHello\n", "Hello\n"},
        IllFormedCase{"8-bit text in header and body",
                      "Subject: Gr\xC3\xBC\xC3\x9F" "e\nFrom: M\xC3\xBCller <m@spam.example>\n"
                      "Content-Type: text/plain; charset=utf-8\n\nCaf\xC3\xA9 for 5 \xE2\x82\xAC\n",
                      "Caf\xC3\xA9 for 5 \xE2\x82\xAC\n"},
        IllFormedCase{"a line longer than any mail line may be", "Subject: long\n\n" + std::string(5000, 'a') + "\n",
                      std::string(5000, 'a') + "\n"},
        IllFormedCase{"a multipart without its closing boundary",
                      "Subject: parts\nMIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=\"b1\"\n\n"
                      "--b1\nContent-Type: text/plain\n\nhello\n",
                      "hello\n"},
        IllFormedCase{"a header line that is no header",
                      "Subject: junk\nthis line is no header\nX-Other: 1\n\nbody\n", "body\n"},
        // GMime writes that line back as it read it: the whole spam goes as text.
        IllFormedCase{"a line of no field and beyond any mail line atop an attached message",
                      kLineOfNoFieldAtopAnAttachedMessage, kLineOfNoFieldAtopAnAttachedMessage}),
    CaseName());

}  // namespace
