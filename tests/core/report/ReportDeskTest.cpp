// A report per desk: each asked to act on its own part of the spam, in
// either format, read back by Python's e-mail parser with its strict policy.
#include "core/report/DefangedText.h"
#include "core/report/ReportComposer.h"
#include "core/report/ReportDraft.h"
#include "core/sites/Defanging.h"

#include "support/ReportParser.h"
#include "support/RelayedSpam.h"
#include "support/SmtpPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

const char* const kBody = "Buy now at http://shop.pills.example/offer?id=7 or https://pills.example/\n";

const char* const kShop = "http://shop.pills.example/offer?id=7";
const char* const kHome = "https://pills.example/";

ReportDraft MainWindowDraft(ReportFormat format) {
    SenderProfile profile;
    profile.fromAddress = "me@example.org";
    profile.reportNumber = "ABC123";
    profile.format = format;
    return RelayedSpamDraft(kBody, profile);
}

ReportDesk Desk(ReportKind kind) {
    switch (kind) {
    case ReportKind::SourceNetwork:
        return {kind, {"abuse@relay.example"}, "RELAY-NET", "185.117.42.77", {}, {}};
    case ReportKind::HostingNetwork:
        return {kind, {"abuse@host.example"}, "Example Hosting", "203.0.113.9", {}, {kShop, kHome}};
    case ReportKind::Registrar:
        return {kind, {"abuse@registrar.example"}, "Example Registrar, Inc.", {}, "pills.example", {kShop, kHome}};
    }
    return {};
}

std::string MailData(const ReportDraft& draft) {
    ReportFields fields = FieldsOfDraft(draft, draft.profile.reportNumber);
    fields.date = wxDateTime(static_cast<time_t>(1709635400));
    fields.messageId = "<id@example.org>";
    std::string data;
    for (const SmtpDataLine& line : ComposeReport(fields))
        data += line.text.utf8_string();
    return data;
}

ReportDraft DraftFor(const ReportDesk& desk, ReportFormat format) {
    const std::vector<ReportDraft> drafts = DraftsForDesks(MainWindowDraft(format), {desk});
    EXPECT_EQ(drafts.size(), 1u);
    return drafts.front();
}

// The text a desk reads before the spam: up to the preamble, or to the
// message when there is none.
std::string ReadableText(const std::string& text) {
    const size_t end = std::min(text.find("Spam from your network"), text.find("Received: from"));
    return text.substr(0, end);
}

TEST(DefangedUrl, NoReaderFollowsItAndRefangingMakesItWholeAgain) {
    const std::pair<const char*, const char*> kUrls[] = {
        {"http://shop.pills.example/offer.html?id=7", "hxxp://shop[.]pills[.]example/offer.html?id=7"},
        {"HTTPS://pills.example:8443/#top", "hxxps://pills[.]example:8443/#top"},
        {"ftp://files.pills.example/a.zip", "fxp://files[.]pills[.]example/a.zip"},
        {"www.pills.example/offer", "www[.]pills[.]example/offer"},
        {"http://203.0.113.9/login", "hxxp://203[.]0[.]113[.]9/login"},
    };
    for (const auto& [url, defanged] : kUrls) {
        EXPECT_EQ(DefangedUrl(url), wxString(defanged));
        EXPECT_EQ(wxString::FromUTF8(Refanged(DefangedUrl(url).utf8_string())).Lower(), wxString(url).Lower());
    }
    EXPECT_EQ(DefangedHost("pills.example"), "pills[.]example");
}

TEST(DraftsForDesks, EachDeskGetsItsOwnAddressesAndTheSourceReportStaysAsTheUserWroteIt) {
    const ReportDraft base = MainWindowDraft(ReportFormat::Plain);
    ReportDesk chosenSource = Desk(ReportKind::SourceNetwork);
    chosenSource.address.clear();
    const std::vector<ReportDraft> drafts = DraftsForDesks(
        base, {chosenSource, Desk(ReportKind::HostingNetwork), Desk(ReportKind::Registrar)});
    ASSERT_EQ(drafts.size(), 3u);

    const ReportDraft& source = drafts[0];
    EXPECT_EQ(source.to, std::vector<wxString>{"abuse@relay.example"});
    EXPECT_EQ(source.subject, base.subject);
    EXPECT_EQ(source.preamble, base.preamble);
    EXPECT_EQ(source.reportAddress, "185.117.42.77");  // the desk named none: the draft's stays
    EXPECT_EQ(LoggedSubject(source), "185.117.42.77");

    const ReportDraft& hosting = drafts[1];
    EXPECT_EQ(hosting.to, std::vector<wxString>{"abuse@host.example"});
    EXPECT_EQ(hosting.subject, "Spam advertises a site on your network (203.0.113.9)");
    EXPECT_FALSE(hosting.preamble);
    EXPECT_EQ(hosting.reportAddress, "203.0.113.9");
    EXPECT_EQ(LoggedSubject(hosting), "203.0.113.9");
    // The hosting address is what is reported, not a source the user chose.
    EXPECT_EQ(ReportedSource(hosting).source->address.ToString(), "185.117.42.77");
    EXPECT_EQ(ReportedSource(hosting).how, base.finding.how);

    const ReportDraft& registrar = drafts[2];
    EXPECT_EQ(registrar.subject, "Spam advertises a domain registered with you (pills[.]example)");
    EXPECT_EQ(registrar.reportAddress, "");
    EXPECT_EQ(LoggedSubject(registrar), "pills.example");

    // The main window's own draft names its desk by its "To:" line and address.
    const ReportDesk mainDesk = DeskOfDraft(base);
    EXPECT_EQ(mainDesk.kind, ReportKind::SourceNetwork);
    EXPECT_EQ(mainDesk.to, std::vector<wxString>{"abuse@relay.example"});
    EXPECT_EQ(mainDesk.address, "185.117.42.77");
    EXPECT_EQ(DeskOfDraft(registrar).address, "");

    // A site's desk is told what to act on even when the user wants no summary.
    ReportDraft quiet = base;
    quiet.choices.summaryWanted = false;
    EXPECT_FALSE(DraftsForDesks(quiet, {Desk(ReportKind::SourceNetwork)})[0].choices.summaryWanted);
    EXPECT_TRUE(DraftsForDesks(quiet, {Desk(ReportKind::Registrar)})[0].choices.summaryWanted);
}

struct DeskCase {
    const char* name;
    ReportKind kind;
    const char* subject;
    const char* asked;     // the summary's first lines
    const char* sourceIp;  // ARF's Source-IP, "" for none
};

const DeskCase kDeskCases[] = {
    {"source network", ReportKind::SourceNetwork, "Spam from 185.117.42.77", "Source address:   185.117.42.77\n",
     "185.117.42.77"},
    {"hosting network", ReportKind::HostingNetwork, "Spam advertises a site on your network (203.0.113.9)",
     "What to act on:   a site on your network is advertised in spam\n"
     "Site address:     203.0.113.9\nNetwork:          Example Hosting\n",
     "203.0.113.9"},
    {"registrar", ReportKind::Registrar, "Spam advertises a domain registered with you (pills[.]example)",
     "What to act on:   a domain registered with you is advertised in spam\n"
     "Domain:           pills[.]example\nRegistrar:        Example Registrar, Inc.\n",
     ""},
};

void PrintTo(const DeskCase& c, std::ostream* os) { *os << c.name; }

using KindAndFormat = std::tuple<DeskCase, ReportFormat>;

std::string KindAndFormatName(const testing::TestParamInfo<KindAndFormat>& info) {
    std::string name = std::string(std::get<0>(info.param).name) +
                       (std::get<1>(info.param) == ReportFormat::Arf ? " ARF" : " plain");
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

class DeskReport : public testing::TestWithParam<KindAndFormat> {};

TEST_P(DeskReport, SaysWhatTheDeskIsAskedToActOnWithItsLinksDefangedInTheText) {
    const auto& [c, format] = GetParam();
    const ReportDraft draft = DraftFor(Desk(c.kind), format);
    const std::string data = MailData(draft);
    const bool site = c.kind != ReportKind::SourceNetwork;

    std::string readable;
    if (format == ReportFormat::Arf) {
        const ParsedReport report = ParseReport(data);
        ASSERT_EQ(ArfShapeProblem(report), "") << data;
        EXPECT_EQ(report["subject"], c.subject);
        EXPECT_EQ(report["to"], Desk(c.kind).to[0].utf8_string());
        EXPECT_EQ(report["fb.Feedback-Type"], "abuse");
        EXPECT_EQ(report["fb.Source-IP"], c.sourceIp);
        EXPECT_EQ(report.values.count("fb.Source-IP"), *c.sourceIp ? 1u : 0u);
        // Whole, for the desk's programs.
        EXPECT_EQ(report["fb.Reported-Uri"], site ? std::string(kShop) + "\n" + kHome : "");
        EXPECT_EQ(report["fb.Reported-Domain"],
                  c.kind == ReportKind::Registrar ? "pills.example\nspam.example" : "spam.example");
        EXPECT_EQ(report["spamSubject"], "Cheap pills");
        readable = report["readable"];
    } else {
        const ParsedMail mail = ParseMail(data);
        ASSERT_EQ(mail.error, "") << data;
        EXPECT_EQ(mail.subject, c.subject);
        EXPECT_EQ(mail.to, Desk(c.kind).to[0].utf8_string());
        EXPECT_NE(mail.body.find("Buy now at http://shop.pills.example/"), std::string::npos);  // the spam, whole
        readable = ReadableText(mail.body);
    }
    EXPECT_EQ(readable.rfind(c.asked, 0), 0u) << readable;
    EXPECT_NE(readable.find("Report number:    ABC123\n"), std::string::npos) << readable;
    // The user's preamble was written for the source network.
    EXPECT_EQ(data.find("Spam from your network") != std::string::npos, !site) << data;
    if (!site)
        return;
    EXPECT_NE(readable.find("Advertised link:  hxxp://shop[.]pills[.]example/offer?id=7\n"), std::string::npos)
        << readable;
    EXPECT_NE(readable.find("Advertised link:  hxxps://pills[.]example/\n"), std::string::npos) << readable;
    EXPECT_NE(readable.find("Spam sent from:   185.117.42.77\n"), std::string::npos) << readable;
    EXPECT_EQ(readable.find("http://"), std::string::npos) << readable;
    EXPECT_EQ(readable.find("https://"), std::string::npos) << readable;
    EXPECT_EQ(readable.find("pills.example"), std::string::npos) << readable;
}

INSTANTIATE_TEST_SUITE_P(KindsAndFormats, DeskReport,
                         testing::Combine(testing::ValuesIn(kDeskCases),
                                          testing::Values(ReportFormat::Plain, ReportFormat::Arf)),
                         KindAndFormatName);

// What a registry's answer and a spam's links hold goes into the report:
// none of it may break a line, a header or the mail's shape.
TEST(DeskReport, HostileNamesAndLinksLeaveTheMailWellFormed) {
    ReportDesk desk = Desk(ReportKind::HostingNetwork);
    desk.name = "Evil Net\r\nSource address:   192.0.2.1\nBcc: x@example.net";
    const wxString longLink = "http://pills.example/" + wxString('a', 2000);
    const wxString unicodeLink = wxString::FromUTF8("http://pills.example/k\xC3\xB6p? x\ty<\"");
    desk.urls = {longLink, unicodeLink};
    for (const ReportFormat format : {ReportFormat::Plain, ReportFormat::Arf}) {
        SCOPED_TRACE(format == ReportFormat::Arf ? "ARF" : "plain");
        const std::string data = MailData(DraftFor(desk, format));
        size_t longest = 0;
        for (size_t start = 0, end; (end = data.find("\r\n", start)) != std::string::npos; start = end + 2)
            longest = std::max(longest, end - start);
        EXPECT_LE(longest, 998u);
        std::string readable;
        if (format == ReportFormat::Arf) {
            const ParsedReport report = ParseReport(data);
            ASSERT_EQ(ArfShapeProblem(report), "") << data;
            // Too long for a field line: the readable part alone names it.
            EXPECT_EQ(report["fb.Reported-Uri"], "http://pills.example/k%C3%B6p?%20x%09y%3C%22");
            readable = report["readable"];
        } else {
            const ParsedMail mail = ParseMail(data);
            ASSERT_EQ(mail.error, "") << data;
            EXPECT_FALSE(mail.hasBcc);
            readable = mail.body;
        }
        EXPECT_NE(readable.find("Network:          Evil Net  Source address:   192.0.2.1 Bcc: x@example.net\n"),
                  std::string::npos)
            << readable;
        EXPECT_NE(readable.find("Advertised link:  hxxp://pills[.]example/" + std::string(2000, 'a') + "\n"),
                  std::string::npos);
        EXPECT_NE(readable.find("Advertised link:  hxxp://pills[.]example/k\xC3\xB6p? x y<\"\n"), std::string::npos)
            << readable;
    }
}

}  // namespace
