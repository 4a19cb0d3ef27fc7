// From a pasted spam to its true source and a report that names it, with
// Received chains as real mail servers write them: the spam comes from
// another program's clipboard, the paste selects its source and the status
// bar says why, "&WhoIs\nIP" asks a WhoIs server on loopback about that
// address, and the report goes to a real SMTP server in the sender's format.
#include "send/SendFixture.h"

#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "core/trace/MailHosts.h"
#include "core/whois/ProxyList.h"
#include "frame/MyFrame.h"
#include "message/ClipboardOwner.h"
#include "support/ReportParser.h"
#include "support/WhoisPeer.h"
#include "whois/WhoisFixture.h"
#include "support/CaseName.h"

#include <string>

namespace {

const char* const kRest =
    "From: \"Offers\" <offers@spam.example>\n"
    "To: rita@mailbox.example\n"
    "Subject: Deals\n"
    "\n"
    "Buy now!\n";

struct RoadCase {
    const char* name;
    const char* chain;       // the Received lines, newest first
    const char* myHosts;     // "My mail hosts"
    const char* address;     // the source; what the paste selects and WhoIs is asked about
    int line;                // its Received line
    const char* receivedBy;  // the host that took the message from it
    ReportFormat format;
    // "Enable Auto 'Received from"": off, the paste selects nothing and
    // "&WhoIs\nIP" looks up the source found all the same.
    bool autoSelect;
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

void Click(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

class SourceRoadTest : public SendFixture, public testing::WithParamInterface<RoadCase> {};

TEST_P(SourceRoadTest, PasteFindsTheSourceAndTheReportNamesIt) {
    const RoadCase& c = GetParam();
    WhoisPeer whois(WhoisPeerOptions::Answering("ripe.txt"));
    ASSERT_TRUE(whois.Running()) << whois.Error();
    wxConfigBase& config = *wxGetApp().GetConfig();
    StoreProxy(config, "local", whois.Entry());
    g_iniPrefs.Long(IE_LAST_PROXY) = ProxyHosts(config).Index(whois.Entry()) + 1;
    g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = c.autoSelect;
    g_iniPrefs.Bool(IE_AUTO_WHOIS_ABUSE) = true;
    StoreMailHosts(config, MailHosts::Parse(c.myHosts));
    StoreProfile("127.0.0.1", m_peer.Port());
    SenderProfile profile = ReadSenderProfile(config, "Home");
    profile.format = c.format;
    StoreSenderProfile(config, profile, "Home", true);

    const FrameProbe probe = Probe();
    probe.SenderBox()->SetStringSelection("Home");
    probe.Subjects()->Append("Spam from {ip} via {host}");
    probe.Subjects()->SetSelection(probe.Subjects()->GetCount() - 1);
    probe.Preambles()->Append("Spam from your network");
    probe.Preambles()->SetSelection(probe.Preambles()->GetCount() - 1);

    const std::string spam = std::string(c.chain) + kRest;
    const ClipboardOwner xclip(spam, "UTF8_STRING");
    ASSERT_TRUE(xclip.Ready());
    Click(probe.PasteMessageButton());

    EXPECT_EQ(probe.Message()->GetText(), wxString::FromUTF8(spam));
    EXPECT_EQ(probe.Message()->GetSelectedText(), c.autoSelect ? c.address : "");
    EXPECT_EQ(probe.StatusText(0), wxString::Format("Source %s (Received line %d)", c.address, c.line));
    const wxString log = probe.LogPane()->GetValue();
    EXPECT_TRUE(log.Contains(wxString::Format("Source %s: handed to %s at ", c.address, c.receivedBy))) << log;
    EXPECT_EQ(probe.SourceAddress(), c.address);

    Click(probe.WhoIsIpButton());
    MyDialogWhoIs* dialog = probe.WhoIsDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitFor([dialog] { return !dialog->IsLookingUp(); }, std::chrono::seconds(20)));
    const WhoIsProbe results(dialog);
    EXPECT_EQ(results.IpField()->GetValue(), c.address);
    EXPECT_EQ(whois.Queries(), std::vector<std::string>{std::string(c.address) + "\\r\\n"});
    EXPECT_EQ(results.Results()->GetSelectedText(), "abuse@provider.example");
    Click(results.PutToMainButton());
    Click(probe.PutAbuseButton());
    ASSERT_EQ(probe.ToField()->GetValue(), "abuse@provider.example");

    ClickSend();
    const auto mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string address = c.address;
    const std::string subject = "Spam from " + address + " via " + c.receivedBy;
    const std::string summary = "Source address:   " + address + "\n";
    const std::string receivedBy = std::string("Received by:      ") + c.receivedBy + " at ";
    if (c.format == ReportFormat::Plain) {
        const ParsedMail mail = ParseMail(mails[0].data);
        EXPECT_EQ(mail.error, "");
        EXPECT_EQ(mail.subject, subject);
        EXPECT_EQ(mail.contentType, "text/plain");
        // The summary opens the body, before the preamble.
        EXPECT_EQ(mail.body.rfind(summary, 0), 0u) << mail.body;
        EXPECT_TRUE(Holds(mail.body, receivedBy)) << mail.body;
        EXPECT_TRUE(Holds(mail.body, "Report number:    ABC123\n")) << mail.body;
        EXPECT_TRUE(Holds(mail.body, "How it was found: ")) << mail.body;
        EXPECT_LT(mail.body.find(summary), mail.body.find("Spam from your network")) << mail.body;
        EXPECT_TRUE(Holds(mail.body, "Buy now!")) << mail.body;
    } else {
        const ParsedReport report = ParseReport(mails[0].data);
        ASSERT_EQ(ArfShapeProblem(report), "");
        EXPECT_EQ(report["subject"], subject);
        EXPECT_EQ(report["readable"].rfind(summary, 0), 0u) << report["readable"];
        EXPECT_TRUE(Holds(report["readable"], receivedBy)) << report["readable"];
        EXPECT_TRUE(Holds(report["readable"], "Spam from your network")) << report["readable"];
        EXPECT_EQ(report["fb.Feedback-Type"], "abuse");
        EXPECT_EQ(report["fb.Version"], "1");
        EXPECT_EQ(report["fb.Source-IP"], address);
        EXPECT_FALSE(report["fb.Arrival-Date"].empty());
        EXPECT_EQ(report["fb.Reported-Domain"], "spam.example");
        EXPECT_EQ(report["spamSubject"], "Deals");
        EXPECT_EQ(report["spamText"], "Buy now!\n");
    }
    EXPECT_TRUE(IpLog().EndsWith(",abuse@provider.example," + address + "\r\n")) << IpLog();
    // Sent: the next report is of another message.
    EXPECT_EQ(probe.SourceAddress(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Chains, SourceRoadTest,
    testing::Values(
        // Postfix behind a content filter; the provider's hosts pass the
        // message on; the bottom line is forged by the sender.
        RoadCase{"several hops",
                 "Received: from localhost (localhost [127.0.0.1])\n"
                 "\tby imap.mailbox.example (Postfix) with ESMTP id A1F2; Tue,  5 Mar 2024 10:42:20 +0000 (UTC)\n"
                 "Received: from mx2.mailbox.example (mx2.mailbox.example [198.51.100.12])\n"
                 "\tby imap.mailbox.example (Postfix) with ESMTPS id B2C3\n"
                 "\tfor <rita@mailbox.example>; Tue,  5 Mar 2024 10:42:19 +0000 (UTC)\n"
                 "Received: from relay.spam.example (unknown [185.117.42.77])\n"
                 "\tby mx2.mailbox.example (Postfix) with ESMTP id C3D4\n"
                 "\tfor <rita@mailbox.example>; Tue,  5 Mar 2024 10:42:18 +0000 (UTC)\n"
                 "Received: from [10.0.0.5] (trusted.bank.example [203.0.113.66])\n"
                 "\tby relay.spam.example with SMTP; Tue, 5 Mar 2024 09:00:00 +0000\n",
                 "", "185.117.42.77", 3, "mx2.mailbox.example", ReportFormat::Plain, true},
        // Webmail of the recipient's own provider: its internal hops on
        // private addresses are trusted, so the browser's address is the source.
        RoadCase{"webmail",
                 "Received: from mx-int.mailbox.example (mx-int.mailbox.example [10.2.0.3])\n"
                 "\tby imap.mailbox.example with LMTP id W1; Tue, 5 Mar 2024 10:42:19 +0000\n"
                 "Received: from webmail.mailbox.example (webmail.mailbox.example [10.2.0.9])\n"
                 "\tby mx-int.mailbox.example with ESMTP id W2; Tue, 5 Mar 2024 10:42:18 +0000\n"
                 "Received: from [203.0.113.77] by webmail.mailbox.example with HTTP;"
                 " Tue, 5 Mar 2024 10:42:17 +0000\n",
                 "", "203.0.113.77", 3, "webmail.mailbox.example", ReportFormat::Arf, false},
        // An IPv6 literal whose last group ends in a letter: the whole address
        // is selected and looked up.
        RoadCase{"an IPv6 hop",
                 "Received: from mx.mailbox.example (mx.mailbox.example [198.51.100.30])\n"
                 "\tby imap.mailbox.example with LMTP id V0; Tue, 5 Mar 2024 10:42:19 +0000\n"
                 "Received: from relay.spam.example (unknown [IPv6:2a05:d018:9f1:2c00::5e])\n"
                 "\tby mx.mailbox.example (Postfix) with ESMTP id V1; Tue, 5 Mar 2024 10:42:18 +0000\n",
                 "", "2a05:d018:9f1:2c00::5e", 2, "mx.mailbox.example", ReportFormat::Arf, true},
        // The old address forwards to the new one; both are the user's, so
        // the host that sent to the forwarder is the source.
        RoadCase{"my mail hosts set",
                 "Received: from fwd.forward.example (fwd.forward.example [198.51.100.7])\n"
                 "\tby mx.mailbox.example (Postfix) with ESMTPS id X1 for <rita@mailbox.example>;\n"
                 "\tTue, 5 Mar 2024 10:42:19 +0000\n"
                 "Received: from spam.example (unknown [203.0.113.9])\n"
                 "\tby fwd.forward.example (Postfix) with ESMTP id Y2 for <old@forward.example>;\n"
                 "\tTue, 5 Mar 2024 10:42:18 +0000\n",
                 "mailbox.example, forward.example", "203.0.113.9", 2, "fwd.forward.example", ReportFormat::Plain,
                 false}),
    CaseName());
