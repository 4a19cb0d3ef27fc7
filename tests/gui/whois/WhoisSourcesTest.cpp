// Where the WhoIs window finds the abuse desk, through the real sources on
// loopback: a referral from an ARIN-style answer to the registry of the
// block, an RDAP service over HTTPS named by the registry file, and what
// "Put to &Main" hands over when the last answer has no contact.
#include "WhoisFixture.h"

#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/whois/WhoisColoring.h"
#include "frame/MyFrame.h"
#include "support/RdapPeer.h"

namespace {

// The main window's abuse-address field before a hand-over.
const char* const kUntouched = "kept";

}  // namespace

TEST_F(WhoisTest, AReferralLeadsToTheRegistrysContactAndThatIsHandedOver) {
    WhoisPeer apnic(WhoisPeerOptions::Answering("apnic.txt"));
    ASSERT_TRUE(apnic.Running()) << apnic.Error();
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("arin-transferred.txt").Rewriting("whois.apnic.net", apnic.Entry())));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;

    MyDialogWhoIs* dialog = LookUpFromMessage("203.0.113.5");
    ASSERT_TRUE(WaitForEnd(dialog));
    const WhoIsProbe whois(dialog);
    EXPECT_EQ(Peer().Queries(), std::vector<std::string>{"203.0.113.5\\r\\n"});
    EXPECT_EQ(apnic.Queries(), std::vector<std::string>{"203.0.113.5\\r\\n"});
    EXPECT_TRUE(whois.Text().Contains("Following referral to " + apnic.Entry() + "\n")) << whois.Text();

    // The contact is the registry's, below the referral; ARIN's "not ours"
    // mailbox above it stays highlighted as an address only.
    EXPECT_EQ(whois.Results()->GetSelectedText(), "abuse@netsample.test");
    EXPECT_GT(whois.Results()->GetSelectionStart(),
              whois.Results()->PositionRelative(0, whois.Text().Find("Following referral to")));
    EXPECT_EQ(whois.StyleOf("search-apnic-not-arin@apnic.net"), static_cast<int>(WhoisSlot::Email));
    EXPECT_TRUE(Probe().StatusText(1).StartsWith("Abuse contact: abuse@netsample.test")) << Probe().StatusText(1);
    EXPECT_EQ(Probe().SourceAddress(), "203.0.113.5");

    // Handed over as chosen, wherever the user has scrolled or clicked since.
    whois.Results()->SetEmptySelection(0);
    Click(whois.PutToMainButton());
    EXPECT_EQ(Probe().AbuseField()->GetValue(), "abuse@netsample.test");
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutAbuse);
}

// After an answer without a contact the earlier answer's contact, still in
// the results above, is never handed over.
TEST_F(WhoisTest, ALookupWithoutAContactHandsOverNothingFromAnEarlierOne) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("ripe.txt").When("192.0.2.99", "ripe-not-managed.txt")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    ASSERT_TRUE(WaitForEnd(dialog));
    const WhoIsProbe whois(dialog);
    ASSERT_EQ(whois.Results()->GetSelectedText(), "abuse@provider.example");

    whois.IpField()->ChangeValue("192.0.2.99");
    Click(whois.LookItUpButton());
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(Peer().Queries().back(), "192.0.2.99\\r\\n");
    EXPECT_EQ(whois.Results()->GetSelectedText(), "");
    // The registry's words, in the results and the status bar.
    EXPECT_TRUE(Probe().StatusText(1).Contains("does not manage this address")) << Probe().StatusText(1);
    EXPECT_TRUE(whois.Text().EndsWith(Probe().StatusText(1) + "\n")) << whois.Text();
    EXPECT_EQ(Probe().SourceAddress(), "192.0.2.99");

    Probe().AbuseField()->ChangeValue(kUntouched);
    wxTEST_DIALOG(Click(whois.PutToMainButton()),
                  ExpectMessage(wxID_OK, "The lookup of 192.0.2.99 found no abuse contact"));
    EXPECT_EQ(Probe().AbuseField()->GetValue(), kUntouched);

    // What the user selects is theirs to hand over.
    const int at = whois.Text().Find("abuse@provider.example");
    whois.Results()->SetSelection(whois.Results()->PositionRelative(0, at),
                                  whois.Results()->PositionRelative(0, at + 22));
    Click(whois.PutToMainButton());
    EXPECT_EQ(Probe().AbuseField()->GetValue(), "abuse@provider.example");
}

// Refusals, rate limits and cut answers are said in plain words, in the
// results and the status bar; nothing is selected and nothing handed over.
TEST_F(WhoisTest, ARefusalOrACutAnswerIsToldAndSelectsNothing) {
    const struct {
        const char* name;
        WhoisPeerOptions server;
        const char* said;
    } cases[] = {
        {"access denied", WhoisPeerOptions::Answering("ripe-denied.txt"), "refused the query: \"ERROR:201: access denied"},
        {"rate limit", WhoisPeerOptions::Answering("lacnic-limit.txt"), "refused the query: \"Query rate limit exceeded"},
        {"cut off", WhoisPeerOptions::Behaving("reset", "ripe.txt"), "was cut off"},
    };
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Serve(c.server));
        MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
        ASSERT_TRUE(WaitForEnd(dialog));
        const WhoIsProbe whois(dialog);
        EXPECT_EQ(whois.Results()->GetSelectedText(), "");
        EXPECT_TRUE(Probe().StatusText(1).Contains(c.said)) << Probe().StatusText(1);
        EXPECT_TRUE(whois.Text().EndsWith(Probe().StatusText(1) + "\n")) << whois.Text();
        Probe().AbuseField()->ChangeValue(kUntouched);
        wxTEST_DIALOG(Click(whois.PutToMainButton()), ExpectMessage(wxID_OK, "found no abuse contact"));
        EXPECT_EQ(Probe().AbuseField()->GetValue(), kUntouched);
    }
}

// "Default - IANA" asks the RDAP service the registry file names for the
// block, over HTTPS, and takes the abuse entity's address.
TEST_F(WhoisTest, DefaultIanaAsksTheRegistrysRdapServiceFirst) {
    RdapAuthority authority;
    RdapPeer rdap(authority, RdapPeerOptions::Answering("arin-nested.json"));
    ASSERT_TRUE(rdap.Running()) << rdap.Error();
    wxGetApp().GetConfig()->Write("/Tls/CaFile", authority.CaFile());
    // The registry file in force names the peer for 198/8; its port-43
    // server is never reached.
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/" + g_iniPrefs.String(IE_IANA_DATAFILE),
                              "<registry><record><prefix>198/8</prefix><description>TEST-RIR</description>"
                              "<whois>whois.invalid</whois><status>ALLOCATED</status><rdap><server>" +
                                  rdap.Base() + "</server></rdap></record></registry>"));
    g_iniPrefs.Long(IE_LAST_PROXY) = 0;

    MyDialogWhoIs* dialog = LookUpFromMessage("198.51.100.23");
    ASSERT_TRUE(WaitForEnd(dialog));
    const WhoIsProbe whois(dialog);
    ASSERT_EQ(rdap.Requests().size(), 1u);
    EXPECT_EQ(rdap.Requests()[0].path, "/rdap/ip/198.51.100.23");
    EXPECT_TRUE(whois.Text().Contains("Asking RDAP: " + rdap.Base() + "ip/198.51.100.23\n")) << whois.Text();
    EXPECT_FALSE(whois.Text().Contains("whois.invalid"));
    // The entity with the role "abuse", nested in the registrant's; its
    // address has no "abuse" in it. The NOC's address stands earlier.
    EXPECT_EQ(whois.Results()->GetSelectedText(), "security-team@samplehosting.example");
    EXPECT_EQ(whois.StyleOf("noc@samplehosting.example"), static_cast<int>(WhoisSlot::Email));
    EXPECT_TRUE(Probe().StatusText(1).Contains("RDAP")) << Probe().StatusText(1);

    Click(whois.PutToMainButton());
    EXPECT_EQ(Probe().AbuseField()->GetValue(), "security-team@samplehosting.example");
}

// A character that would turn the text around (U+202E) shows as a visible
// stand-in in the results; the contact around it is not taken.
TEST_F(WhoisTest, FormatCharactersInAnAnswerShowAsStandIns) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("afrinic.txt").Appending("6162757365406576696ce280ae6c69616d2e74657374")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    ASSERT_TRUE(WaitForEnd(dialog));
    const WhoIsProbe whois(dialog);
    EXPECT_TRUE(whois.Text().Contains("abuse@evil<U+202E>liam.test")) << whois.Text();
    EXPECT_FALSE(whois.Text().Contains(wxUniChar(0x202E)));
    EXPECT_EQ(whois.Results()->GetSelectedText(), "");
}
