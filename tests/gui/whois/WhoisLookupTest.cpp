// The WhoIs window as the user meets it: the selected address looked up at
// a real WhoIs server on loopback, the answer shown as it arrives and
// highlighted, the contact handed to the main window, and every refusal.
#include "WhoisFixture.h"

#include "FrameProbe.h"
#include "WindowManager.h"
#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/whois/WhoisColoring.h"
#include "dialogs/WhoisResultsPane.h"
#include "frame/MyFrame.h"

#include <wx/display.h>
#include <wx/filename.h>

#include <algorithm>
#include <regex>

namespace {

int StyleOfSlot(WhoisSlot slot) { return static_cast<int>(slot); }

const char* const kStamp = R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)";

}  // namespace

TEST_F(WhoisTest, LooksUpTheSelectedAddressAndHighlightsTheContact) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("arin.txt")));

    MyDialogWhoIs* dialog = LookUpFromMessage("[198.51.100.23]");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsShown());
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(Probe().SourceAddress(), "198.51.100.23");  // as looked up

    const WhoIsProbe whois(dialog);
    EXPECT_EQ(whois.IpField()->GetValue(), "198.51.100.23");
    EXPECT_EQ(Peer().Queries(), std::vector<std::string>{"198.51.100.23\\r\\n"});
    const std::string expected = "Waiting for Whois server " + Peer().Entry() + " ...WhoIs Session started: " + kStamp +
                                 R"(\. \+{15}\nContacting Whois proxy: 127\.0\.0\.1 at 127\.0\.0\.1\nConnected: )" +
                                 kStamp + R"(\. \+{15}\n#\n# ARIN WHOIS data[\s\S]*ABUSE42-ARIN\n\n\n#\n[\s\S]*#\n)" +
                                 R"(\nClosing connection\nWhoIs Session Closed: )" + kStamp + R"(\. \+{15}\n)";
    EXPECT_TRUE(std::regex_match(whois.Text().utf8_string(), std::regex(expected))) << whois.Text();

    // The contact is selected, whole; the rest is painted by kind.
    EXPECT_EQ(whois.Results()->GetSelectedText(), "abuse@samplehosting.example");
    EXPECT_EQ(whois.StyleOf("noc@samplehosting.example"), StyleOfSlot(WhoisSlot::Email));
    EXPECT_EQ(whois.StyleOf("samplehosting.example", 1), StyleOfSlot(WhoisSlot::Email));
    EXPECT_EQ(whois.StyleOf("Abuse"), StyleOfSlot(WhoisSlot::Abuse));
    EXPECT_EQ(whois.StyleOf("abuse@"), StyleOfSlot(WhoisSlot::Abuse));
    EXPECT_EQ(whois.StyleOf("WHOIS"), StyleOfSlot(WhoisSlot::Whois));
    EXPECT_EQ(whois.StyleOf("whois/tou"), StyleOfSlot(WhoisSlot::Whois));
    EXPECT_EQ(whois.StyleOf("NetRange"), StyleOfSlot(WhoisSlot::Plain));
    EXPECT_EQ(whois.Results()->StyleGetForeground(StyleOfSlot(WhoisSlot::Email)), wxColour("#008000"));
    // The stored red, darkened where pure red does not read as text on the pane.
    const wxColour abuse = whois.Results()->StyleGetForeground(StyleOfSlot(WhoisSlot::Abuse));
    EXPECT_GT(abuse.Red(), 2 * std::max(abuse.Green(), abuse.Blue())) << abuse.GetAsString().utf8_string();
    // Columns stay lined up: a fixed-width font, even where "Courier New" is not installed.
    EXPECT_TRUE(whois.Results()->StyleGetFont(StyleOfSlot(WhoisSlot::Plain)).IsFixedWidth());

    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutToMain);
    EXPECT_TRUE(Probe().StatusText(1).StartsWith("Abuse contact: abuse@samplehosting.example (from ")) << Probe().StatusText(1);
    // "IanaDefault/Wanted": the next lookup asks the registry again.
    EXPECT_EQ(whois.Servers()->GetStringSelection(), "Default - IANA");
    EXPECT_TRUE(whois.SessionClosed());

    // "Put to &Main" hands the contact over, trimmed of what surrounds it.
    const wxString text = whois.Results()->GetText();
    const int at = text.Find("  abuse@samplehosting.example");
    whois.Results()->SetSelection(whois.Results()->PositionRelative(0, at),
                                  whois.Results()->PositionRelative(0, at + 30));
    EXPECT_EQ(whois.Results()->GetSelectedText(), "  abuse@samplehosting.example\n");
    Click(whois.PutToMainButton());
    EXPECT_EQ(Probe().AbuseField()->GetValue(), "abuse@samplehosting.example");
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutAbuse);
}

TEST_F(WhoisTest, TheAnswerShowsAsItArrivesWhileBothWindowsStayUsable) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("ripe.txt").Slowly(200, 150)));

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    const WhoIsProbe whois(dialog);
    ASSERT_TRUE(WaitFor([&] { return whois.Text().Contains("% This is the RIPE Database"); }));
    EXPECT_TRUE(dialog->IsLookingUp());
    EXPECT_FALSE(whois.Text().Contains("This query was served"));
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_TRUE(dialog->IsEnabled());
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_TRUE(whois.Text().Contains(wxString::FromUTF8(WhoisFixture("ripe.txt"))));
    // Two abuse lines: the registry's "% Abuse contact" line names the contact.
    EXPECT_EQ(whois.Results()->GetSelectedText(), "abuse@provider.example");
    EXPECT_EQ(whois.Results()->GetSelectionStart(),
              whois.Results()->PositionRelative(0, whois.Text().Find("abuse@provider.example'")));
}

TEST_F(WhoisTest, AnswersInUtf8AreShownWhateverTheReadsCut) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("lacnic.txt").Slowly(1, 1)));

    MyDialogWhoIs* dialog = LookUpFromMessage("198.51.100.9");
    ASSERT_TRUE(WaitForEnd(dialog, std::chrono::seconds(60)));

    const wxString text = WhoIsProbe(dialog).Text();
    EXPECT_TRUE(text.Contains(wxString::FromUTF8(WhoisFixture("lacnic.txt")))) << text;
    EXPECT_TRUE(text.Contains(wxString::FromUTF8("01310-100 - S\xC3\xA3o Paulo - SP"))) << text;
    EXPECT_EQ(WhoIsProbe(dialog).Results()->GetSelectedText(), "abuse@exemplo.test");
}

TEST_F(WhoisTest, WithoutAContactNothingIsSelected) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("afrinic.txt")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.77");
    ASSERT_TRUE(WaitForEnd(dialog));

    const WhoIsProbe whois(dialog);
    EXPECT_EQ(whois.Results()->GetSelectedText(), "");  // no contact, nothing selected
    EXPECT_EQ(whois.StyleOf("postmaster"), StyleOfSlot(WhoisSlot::Postmaster));
    EXPECT_EQ(whois.StyleOf("samplenet.test\nmnt-by"), StyleOfSlot(WhoisSlot::Email));
    EXPECT_EQ(whois.Servers()->GetStringSelection(), Peer().Entry());  // the choice stays
}

TEST_F(WhoisTest, EachWhoIsIpKeepsThePlaceAndTheServerChoice) {
    // On a desktop, where windows have a title bar.
    ScopedWindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("apnic.txt")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;

    MyDialogWhoIs* first = LookUpFromMessage("203.0.113.5");
    ASSERT_TRUE(WaitForEnd(first));
    const wxPoint place(120, 90);
    first->Move(place);
    ASSERT_TRUE(WaitFor([&] { return first->GetPosition() == place; }));
    const int server = WhoIsProbe(first).Servers()->GetSelection();

    MyDialogWhoIs* last = first;
    for (const char* address : {"203.0.113.6", "203.0.113.7"}) {
        MyDialogWhoIs* next = LookUpFromMessage(address);
        ASSERT_NE(next, last);
        ASSERT_TRUE(WaitForEnd(next));
        EXPECT_TRUE(WaitFor([&] { return next->GetPosition() == place; })) << next->GetPosition().x << ","
                                                                            << next->GetPosition().y;
        EXPECT_EQ(WhoIsProbe(next).Servers()->GetSelection(), server);
        last = next;
    }
    EXPECT_EQ(Peer().Queries().back(), "203.0.113.7\\r\\n");
    EXPECT_EQ(Probe().SourceAddress(), "203.0.113.7");
}

TEST_F(WhoisTest, AWindowStoredOffTheDisplayOpensOnIt) {
    const wxRect area = wxDisplay().GetClientArea();
    const struct {
        const char* what;
        long x, y, w, h;
    } cases[] = {
        {"on a monitor that is gone", area.GetRight() + 500, 100, 450, 600},
        {"saved at twice the scale", 40, 30, 2 * area.width, 2 * area.height},
        {"numbers out of range", -100000, -100000, 100000, 100000},
    };
    wxConfigBase& config = *wxGetApp().GetConfig();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        config.Write("/Whois/x", c.x);
        config.Write("/Whois/y", c.y);
        config.Write("/Whois/w", c.w);
        config.Write("/Whois/h", c.h);
        MyDialogWhoIs dialog(Frame(), FrameProbe(Frame()).WhoisListener(), Setup());
        const wxRect opened = dialog.GetRect();
        EXPECT_TRUE(area.Contains(opened)) << opened.x << ", " << opened.y << ", " << opened.width << " x "
                                           << opened.height;
        EXPECT_GE(opened.width, dialog.GetMinSize().x);
        EXPECT_GE(opened.height, dialog.GetMinSize().y);
    }
}

// A WhoIs window the user never placed opens beside the main window, where
// it covers neither "&WhoIs\nIP" nor the message; once placed, it opens
// where it was left.
TEST_F(WhoisTest, TheFirstWindowLeavesTheWhoIsIpButtonInView) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("arin.txt")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;  // the second lookup asks the responder too
    MyDialogWhoIs* dialog = LookUpFromMessage("198.51.100.23");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitForEnd(dialog));
    const wxRect opened = dialog->GetScreenRect();
    EXPECT_FALSE(opened.Intersects(Probe().WhoIsIpButton()->GetScreenRect()));
    EXPECT_FALSE(opened.Intersects(Probe().Message()->GetScreenRect()));
    const int display = wxDisplay::GetFromWindow(Frame());
    EXPECT_TRUE(wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea().Contains(opened));

    // Stored at the end, the place is where the next run's window opens.
    dialog->Move(40, 60);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    dialog->Destroy();
    ASSERT_TRUE(WaitFor([&] { return Probe().WhoIsDialog() == nullptr; }));
    MyDialogWhoIs* next = LookUpFromMessage("198.51.100.23");
    ASSERT_TRUE(WaitForEnd(next));
    EXPECT_EQ(next->GetPosition(), wxPoint(40, 60));
}

TEST_F(WhoisTest, TheLongestAddressShowsWholeInTheWindowsFirstSize) {
    MyDialogWhoIs dialog(Frame(), FrameProbe(Frame()).WhoisListener(), Setup());
    dialog.Show();
    wxTextCtrl* field = WhoIsProbe(&dialog).IpField();
    field->ChangeValue("255.255.255.255");
    const int needed = field->GetSizeFromTextSize(field->GetTextExtent("255.255.255.255")).x;
    EXPECT_TRUE(WaitFor([&] { return field->GetSize().x >= needed; }))
        << field->GetSize().x << " of " << needed << " pixels";
}

TEST_F(WhoisTest, ACarriageReturnInTheProgramsOwnLinesLeavesTheContactSelectionExact) {
    // A CR ends a line for the pane but was not counted as one: every
    // selection after it was off by the characters of that line.
    wxStyledTextCtrl results(Frame(), wxID_ANY);
    WhoisResultsPane pane(&results);
    pane.Append("Waiting for Whois server whois.example\r ...\n");
    pane.Append("role: Net Operations\nabuse-mailbox:  abuse@provider.example\n");
    wxArrayString abuseStrings;
    abuseStrings.Add("abuse");
    const size_t at = pane.Text().find("abuse@provider.example");
    ASSERT_TRUE(pane.Highlight(abuseStrings, TextHit{at, 22}, true));
    EXPECT_EQ(results.GetSelectedText(), "abuse@provider.example");
    EXPECT_TRUE(pane.IsContactSelected());
}

TEST_F(WhoisTest, RefusedAddressesAreNamedAndNotSent) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("arin.txt")));

    MyDialogWhoIs* dialog = nullptr;
    wxTEST_DIALOG(dialog = LookUpFromMessage("([10.1.2.3])"),
                  ExpectMessage(wxID_OK, "10.1.2.3 is part of the private address range"));
    const WhoIsProbe whois(dialog);
    EXPECT_EQ(whois.Text(), "10.1.2.3 is part of the private address range");
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutToMain);  // no highlight change

    // A selection that is no address is refused before any window opens;
    // a refused address was never looked up, so none is recorded.
    wxTEST_DIALOG(EXPECT_EQ(LookUpFromMessage("(x)"), dialog),
                  ExpectMessage(wxID_OK, "\"x\" is not an IP address.\nYou must select a valid IP address to look up"));
    EXPECT_EQ(Probe().SourceAddress(), "");

    // IPv6 has refused ranges of its own.
    wxTEST_DIALOG(dialog = LookUpFromMessage("[IPv6:fe80::1]"),
                  ExpectMessage(wxID_OK, "fe80::1 is part of the link-local (AutoConfig) address range"));
    EXPECT_EQ(WhoIsProbe(dialog).IpField()->GetValue(), "fe80::1");

    WhoIsProbe(dialog).IpField()->ChangeValue("255.255.255.255");
    wxTEST_DIALOG(Click(WhoIsProbe(dialog).LookItUpButton()),
                  ExpectMessage(wxID_OK, "'255.255.255.255' is not a valid IP address"));
    EXPECT_TRUE(Peer().Queries().empty());
}

TEST_F(WhoisTest, DefaultIanaUsesTheShippedRegistryCopiedWhenTheWindowOpens) {
    const wxString copy = ConfigDir() + "/ipv4-address-space.xml";
    EXPECT_FALSE(wxFileName::FileExists(copy));
    g_iniPrefs.Long(IE_LAST_PROXY) = 0;

    MyDialogWhoIs* dialog = nullptr;
    wxTEST_DIALOG(dialog = LookUpFromMessage("250.1.2.3"),
                  ExpectMessage(wxID_OK, "The IP address points to a Reserved block of addresses: Future use\n"
                                         "Please check if a new file ipv4-address-space.xml is available"));
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::LookItUp);
    EXPECT_FALSE(dialog->IsLookingUp());
    EXPECT_EQ(ReadFileText(copy), ReadFileText(wxString(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml"));

    // A registry that is not one: "Default - IANA" cannot be used.
    ASSERT_TRUE(WriteFileText(copy, "<html/>"));
    wxTEST_DIALOG(dialog = LookUpFromMessage("8.8.8.8"),
                  ExpectMessage(wxID_OK, "The IANA data file 'ipv4-address-space.xml is not available\n"
                                         "Please choose a different proxy"));
    EXPECT_FALSE(dialog->IsLookingUp());
}

TEST_F(WhoisTest, NothingSelectedNothingOpens) {
    SelectInMessage("no address here", "no");
    Probe().Message()->SetEmptySelection(0);
    wxTEST_DIALOG(Click(Probe().WhoIsIpButton()),
                  ExpectMessage(wxID_OK, "You must select a valid IP address to look up"));
    EXPECT_EQ(Probe().WhoIsDialog(), nullptr);
}

TEST_F(WhoisTest, PutToMainNeedsASelection) {
    SelectInMessage("Received: from x (10.0.0.1)", "10.0.0.1");
    MyDialogWhoIs* dialog = nullptr;
    wxTEST_DIALOG(dialog = ClickWhoIsIp(), ExpectMessage(wxID_OK, "private address range"));
    WhoIsProbe(dialog).Results()->SetSelection(0, 3);  // "10." holds letters or digits at its start only
    Click(WhoIsProbe(dialog).PutToMainButton());
    EXPECT_EQ(Probe().AbuseField()->GetValue(), "10");

    Probe().AbuseField()->ChangeValue("kept");
    WhoIsProbe(dialog).Results()->SetSelection(2, 3);  // "."
    wxTEST_DIALOG(Click(WhoIsProbe(dialog).PutToMainButton()),
                  ExpectMessage(wxID_OK, " You need to highlight some text to copy"));
    EXPECT_EQ(Probe().AbuseField()->GetValue(), "kept");
}

TEST_F(WhoisTest, OkStoresTheWindowsSettingsAndHidesIt) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("apnic.txt")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;
    g_iniPrefs.Long(IE_TIMEOUT_CONNECT) = 7;
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = 33;

    MyDialogWhoIs* dialog = LookUpFromMessage("203.0.113.5");
    ASSERT_TRUE(WaitForEnd(dialog));
    const WhoIsProbe whois(dialog);
    EXPECT_EQ(whois.ConnectSpin()->GetValue(), 7);
    EXPECT_EQ(whois.ReplySpin()->GetValue(), 33);
    EXPECT_FALSE(whois.ConnectSpin()->IsEnabled());
    const int local = whois.Servers()->GetSelection();
    g_iniPrefs.Long(IE_LAST_PROXY) = 0;
    dialog->SetSize(60, 70, 600, 640);  // wider than its smallest

    Click(dialog->FindWindow(wxID_OK));

    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(g_iniPrefs.Long(IE_LAST_PROXY), local);
    wxConfigBase& config = *wxGetApp().GetConfig();
    EXPECT_EQ(config.ReadLong("/Whois/w", 0), 600);
    EXPECT_EQ(config.ReadLong("/Whois/h", 0), 640);
    EXPECT_EQ(Probe().WhoIsDialog(), dialog);  // hidden, not gone

    // The next window takes the stored size (and the old one's place).
    MyDialogWhoIs* next = LookUpFromMessage("203.0.113.6");
    ASSERT_TRUE(WaitForEnd(next));
    EXPECT_EQ(next->GetSize(), wxSize(600, 640));
}
