// The road of one report, as the user walks it: a spam pasted from another
// program's clipboard, its source address selected,
// "&WhoIs\nIP" at a WhoIs server on loopback, the highlighted contact put
// into "To:", and the report sent to a real SMTP server and logged.
#include "send/SendFixture.h"

#include "app/MyApp.h"
#include "core/message/MessageColoring.h"
#include "core/prefs/Preferences.h"
#include "core/whois/ProxyList.h"
#include "frame/MyFrame.h"
#include "message/ClipboardOwner.h"
#include "support/ReportParser.h"
#include "support/WhoisPeer.h"
#include "whois/WhoisFixture.h"


namespace {

const char* const kSpam =
    "Return-Path: <bounce@spam.test>\n"
    "Received: from mx.home.test ([192.0.2.1]) by inbox.home.test\n"
    "Received: from unknown ([198.51.100.77]) by mx.home.test\n"
    "From: \"Deals\" <sales@spam.test>\n"
    "To: victim@home.test\n"
    "Subject: Cheap pills\n"
    "\n"
    "Visit http://cheap-pharma.example/buy now!\n";

void Click(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

}  // namespace

class ReportRoadTest : public SendFixture {
protected:
    // The WhoIs server chosen, automatic selections on, the "Home" sender.
    void Prepare(const WhoisPeer& whois) {
        ASSERT_TRUE(whois.Running()) << whois.Error();
        wxConfigBase& config = *wxGetApp().GetConfig();
        StoreProxy(config, "local", whois.Entry());
        g_iniPrefs.Long(IE_LAST_PROXY) = ProxyHosts(config).Index(whois.Entry()) + 1;
        g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = true;
        g_iniPrefs.Bool(IE_AUTO_WHOIS_ABUSE) = true;
        StoreProfile("127.0.0.1", m_peer.Port());
        Probe().SenderBox()->SetStringSelection("Home");
    }

    // Selects `text` in the message as the user would and presses
    // "&WhoIs\nIP"; the WhoIs window once its lookup has ended, else null.
    MyDialogWhoIs* LookUpSelected(const wxString& text) {
        wxStyledTextCtrl* message = Probe().Message();
        const int at = message->GetText().Find(text);
        message->SetSelection(message->PositionRelative(0, at), message->PositionRelative(0, at + text.length()));
        Click(Probe().WhoIsIpButton());
        MyDialogWhoIs* dialog = Probe().WhoIsDialog();
        if (!dialog || !WaitFor([dialog] { return !dialog->IsLookingUp(); }, std::chrono::seconds(20)))
            return nullptr;
        return dialog;
    }
};

TEST_F(ReportRoadTest, FromPastedSpamToTheReportAtTheAbuseContact) {
    WhoisPeer whois(WhoisPeerOptions::Answering("ripe.txt"));
    ASSERT_NO_FATAL_FAILURE(Prepare(whois));
    const FrameProbe probe = Probe();

    // Another program owns the clipboard and offers the spam as UTF8_STRING.
    const ClipboardOwner xclip(kSpam, "UTF8_STRING");
    ASSERT_TRUE(xclip.Ready());

    Click(probe.PasteMessageButton());
    EXPECT_EQ(probe.Message()->GetText(), kSpam);
    EXPECT_EQ(probe.Message()->GetSelectedText(), "198.51.100.77");
    const int url = probe.Message()->GetText().Find("cheap-pharma.example/buy");
    EXPECT_EQ(probe.Message()->GetStyleAt(url + 17), static_cast<int>(ColorSlot::Url));  // the "ple" of "example"

    Click(probe.WhoIsIpButton());
    MyDialogWhoIs* dialog = probe.WhoIsDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitFor([dialog] { return !dialog->IsLookingUp(); }, std::chrono::seconds(20)));
    const WhoIsProbe results(dialog);
    EXPECT_EQ(whois.Queries(), std::vector<std::string>{"198.51.100.77\\r\\n"});
    EXPECT_TRUE(results.Text().Contains("WhoIs Session Closed: "));
    EXPECT_EQ(results.StyleOf("abuse-mailbox"), static_cast<int>(WhoisSlot::Abuse));
    EXPECT_EQ(results.Results()->GetSelectedText(), "abuse@provider.example");
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutToMain);

    Click(results.PutToMainButton());
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutAbuse);
    Click(probe.PutAbuseButton());
    EXPECT_EQ(probe.ToField()->GetValue(), "abuse@provider.example");

    ClickSend();

    const auto mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    // The contact, and the sender's own copy (BCC).
    EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"abuse@provider.example", "copy@example.org"}));
    // The mail as a strict reader takes it: its To: header names the contact.
    const ParsedMail mail = ParseMail(mails[0].data);
    EXPECT_EQ(mail.error, "");
    EXPECT_EQ(mail.to, "abuse@provider.example");
    EXPECT_TRUE(IpLog().EndsWith(",abuse@provider.example,198.51.100.77\r\n")) << IpLog();
}

// An IPv6 sender, as mail servers write it in a Received line: looked up
// whole, and logged as looked up.
TEST_F(ReportRoadTest, AnIpv6SourceIsLookedUpWholeAndLoggedAsLookedUp) {
    const char* const spam =
        "Received: from mail.spam.test (mail.spam.test [IPv6:2a00:1450:4864:20::52e]) by mx.victim.test\n"
        "From: sales@spam.test\n"
        "Subject: Cheap pills\n"
        "\n"
        "Buy now!\n";
    WhoisPeer whois(WhoisPeerOptions::Answering("ripe.txt"));
    ASSERT_NO_FATAL_FAILURE(Prepare(whois));
    const FrameProbe probe = Probe();
    const ClipboardOwner xclip(spam, "UTF8_STRING");
    ASSERT_TRUE(xclip.Ready());
    Click(probe.PasteMessageButton());
    ASSERT_EQ(probe.Message()->GetText(), spam);

    MyDialogWhoIs* dialog = LookUpSelected("[IPv6:2a00:1450:4864:20::52e]");
    ASSERT_TRUE(dialog);
    const WhoIsProbe results(dialog);
    EXPECT_EQ(results.IpField()->GetValue(), "2a00:1450:4864:20::52e");
    EXPECT_EQ(whois.Queries(), std::vector<std::string>{"2a00:1450:4864:20::52e\\r\\n"});
    EXPECT_EQ(results.Results()->GetSelectedText(), "abuse@provider.example");

    Click(results.PutToMainButton());
    Click(probe.PutAbuseButton());
    ClickSend();

    ASSERT_EQ(m_peer.Mails().size(), 1u);
    EXPECT_TRUE(IpLog().EndsWith(",abuse@provider.example,2a00:1450:4864:20::52e\r\n")) << IpLog();
}

// The user looks up another address than the source found: the report is
// about that address alone. The IP log, ARF's Source-IP and the summary
// at the top all name it.
TEST_F(ReportRoadTest, AnotherAddressLookedUpIsTheOneTheWholeReportNames) {
    const char* const spam =
        "Received: from mx.home.test ([192.0.2.1]) by inbox.home.test\n"
        "Received: from unknown ([198.51.100.77]) by mx.home.test\n"
        "Received: from [203.0.113.50] by relay.spam.test\n"
        "From: \"Deals\" <sales@spam.test>\n"
        "Subject: Cheap pills\n"
        "\n"
        "Buy now!\n";
    WhoisPeer whois(WhoisPeerOptions::Answering("ripe.txt"));
    ASSERT_NO_FATAL_FAILURE(Prepare(whois));
    wxGetApp().GetConfig()->Write("/Sender/Home/Format", "ARF");
    const FrameProbe probe = Probe();
    const ClipboardOwner xclip(spam, "UTF8_STRING");
    ASSERT_TRUE(xclip.Ready());
    Click(probe.PasteMessageButton());
    ASSERT_EQ(probe.Message()->GetSelectedText(), "198.51.100.77");

    MyDialogWhoIs* dialog = LookUpSelected("203.0.113.50");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(whois.Queries(), std::vector<std::string>{"203.0.113.50\\r\\n"});
    const WhoIsProbe results(dialog);
    Click(results.PutToMainButton());
    Click(probe.PutAbuseButton());
    ClickSend();

    const auto mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const ParsedReport report = ParseReport(mails[0].data);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report["fb.Source-IP"], "203.0.113.50");
    EXPECT_NE(report["readable"].find("Source address:   203.0.113.50"), std::string::npos) << report["readable"];
    EXPECT_TRUE(IpLog().EndsWith(",abuse@provider.example,203.0.113.50\r\n")) << IpLog();
}
