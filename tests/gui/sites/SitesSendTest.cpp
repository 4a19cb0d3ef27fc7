// The whole road of a spam's sites: pasted, its sites looked up, and one
// Send that reports to the source network and to each desk ticked on the
// "Sites" page, each mail as Python's strict parser reads it.
#include "sites/SitesFixture.h"

#include "app/MyApp.h"
#include "core/report/SenderProfile.h"
#include "frame/MyFrame.h"
#include "support/ReportParser.h"

#include <algorithm>

namespace {

class SitesSendTest : public SitesTest, public testing::WithParamInterface<ReportFormat> {
protected:
    // "Home" in the format of the case, the source's desk in "To:".
    void PrepareSend() {
        StoreProfile("127.0.0.1", m_peer.Port());
        wxConfigBase& config = *wxGetApp().GetConfig();
        SenderProfile profile = ReadSenderProfile(config, "Home");
        profile.format = GetParam();
        StoreSenderProfile(config, profile, "Home", true);
        Probe().SenderBox()->SetStringSelection("Home");
        Probe().ToField()->ChangeValue("abuse@relay.example");
    }
};

std::string FormatName(const testing::TestParamInfo<ReportFormat>& info) {
    return info.param == ReportFormat::Arf ? "ARF" : "Plain";
}

// The mail that went to `to` first, or null.
const ReceivedMail* MailTo(const std::vector<ReceivedMail>& mails, const std::string& to) {
    const auto mail = std::find_if(mails.begin(), mails.end(), [&](const ReceivedMail& m) {
        return !m.recipients.empty() && m.recipients[0] == to;
    });
    return mail == mails.end() ? nullptr : &*mail;
}

}  // namespace

TEST_P(SitesSendTest, EachTickedDeskGetsItsOwnReport) {
    ASSERT_NO_FATAL_FAILURE(AimLookups(Peers()));
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));
    ASSERT_TRUE(WaitForLookups());
    ASSERT_NO_FATAL_FAILURE(PrepareSend());
    // The second domain of MarkMonitor's is left out.
    const SiteRow* idn = Row(wxString::FromUTF8("    Registrar of b\xc3\xbc" "cher-angebot.example"));
    ASSERT_TRUE(idn);
    Panel()->Tick(idn->desk, false);
    ASSERT_EQ(Panel()->TickedDesks().size(), 3u);

    ClickSend();

    const std::vector<ReceivedMail> mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 4u);
    EXPECT_EQ(mails[0].recipients[0], "abuse@relay.example");  // the source network's first
    const struct {
        const char* to;
        std::vector<std::string> urls;  // whole, as Reported-Uri names them
        const char* defanged;           // as the summary writes one of them
    } kDesks[] = {
        {"security-team@samplehosting.example",
         {"https://pharma-deals.example/login?ref=77", "https://pharma-deals.example/img/logo.png",
          "https://xn--bcher-angebot-wob.example/katalog"},
         "hxxps://pharma-deals[.]example/login?ref=77"},
        {"abuse@samplenet-au.example", {"https://shop.pill-store.test/cart?id=9"},
         "hxxps://shop[.]pill-store[.]test/cart?id=9"},
        {"abusecomplaints@markmonitor.com",
         {"https://pharma-deals.example/login?ref=77", "https://pharma-deals.example/img/logo.png"},
         "pharma-deals[.]example"},
    };
    for (const auto& desk : kDesks) {
        SCOPED_TRACE(desk.to);
        const ReceivedMail* mail = MailTo(mails, desk.to);
        ASSERT_TRUE(mail);
        if (GetParam() == ReportFormat::Arf) {
            const ParsedReport report = ParseReport(mail->data);
            ASSERT_EQ(ArfShapeProblem(report), "") << mail->data;
            std::string uris;
            for (const std::string& url : desk.urls)
                uris += (uris.empty() ? "" : "\n") + url;
            EXPECT_EQ(report["fb.Reported-Uri"], uris);
            EXPECT_NE(report["readable"].find(desk.defanged), std::string::npos) << report["readable"];
            for (const std::string& url : desk.urls)
                EXPECT_EQ(report["readable"].find(url), std::string::npos) << url << " whole in the text";
        } else {
            const ParsedMail parsed = ParseMail(mail->data);
            ASSERT_EQ(parsed.error, "") << mail->data;
            EXPECT_NE(parsed.body.find(desk.defanged), std::string::npos) << parsed.body;
        }
    }
    EXPECT_FALSE(MailTo(mails, "abuse@registrar.example"));  // the web form's registrar
}

INSTANTIATE_TEST_SUITE_P(Formats, SitesSendTest, testing::Values(ReportFormat::Plain, ReportFormat::Arf),
                         FormatName);
