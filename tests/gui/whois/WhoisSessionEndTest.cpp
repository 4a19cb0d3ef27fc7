// How a WhoIs session ends: both Stop buttons in each state of the
// session, the bounds on silence, connection and answer size, a new lookup
// replacing a running one, and a window that goes during a session.
#include "WhoisFixture.h"

#include "FrameProbe.h"
#include "app/MyApp.h"
#include "core/app/QuotedText.h"
#include "core/prefs/Preferences.h"
#include "core/whois/WhoisColoring.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"
#include "support/LoopbackSocket.h"

namespace {

class ExpectWhoisDialog : public wxExpectModalBase<MyDialogWhoIs, ExpectWhoisDialog> {
public:
    explicit ExpectWhoisDialog(std::function<int(MyDialogWhoIs&)> play) : m_play(std::move(play)) {}

protected:
    int OnInvoked(MyDialogWhoIs* dialog) const override {
        dialog->TransferDataToWindow();
        return m_play(*dialog);
    }

private:
    std::function<int(MyDialogWhoIs&)> m_play;
};

// A refusal that quotes one short line of what was selected.
class ExpectShortRefusal : public wxExpectModalBase<wxMessageDialog, ExpectShortRefusal> {
protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        const wxString text = dialog->GetMessage();
        EXPECT_TRUE(text.Contains("is not a valid IP address")) << text;
        EXPECT_FALSE(text.Contains("\n")) << text;
        EXPECT_LE(text.length(), kQuotedLineChars + 40) << text;
        return wxID_OK;
    }
};

// An error box that tells the failure in these words.
class ExpectWords : public wxExpectModalBase<wxMessageDialog, ExpectWords> {
public:
    explicit ExpectWords(const std::string& words) : m_words(words) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        const wxString text = dialog->GetMessage();
        EXPECT_EQ(text, wxString::FromUTF8(m_words));
        EXPECT_EQ(dialog->GetCaption(), "Error");
        return wxID_OK;
    }

private:
    std::string m_words;
};

int Count(const wxString& text, const wxString& part) {
    int count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const char* const kInterrupted = "Interrupted by user!\nConnection closed\n";
const char* const kClosing = "\nClosing connection\nWhoIs Session Closed: ";

}  // namespace

class WhoisStopTest : public WhoisTest {
protected:
    void ClickMainStop() { Click(Probe().StopWhoIsButton()); }
};

TEST_F(WhoisStopTest, WithoutASessionBothStopsSaySo) {
    wxTEST_DIALOG(ClickMainStop(), ExpectMessage(wxID_OK, "WhoIs socket is not open!"));
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::WhoIsIp);

    MyDialogWhoIs* dialog = nullptr;
    wxTEST_DIALOG(dialog = LookUpFromMessage("127.0.0.1"), ExpectMessage(wxID_OK, "loopback"));
    wxTEST_DIALOG(Click(WhoIsProbe(dialog).StopButton()), ExpectMessage(wxID_OK, "Socket is closed already!"));
    wxTEST_DIALOG(ClickMainStop(), ExpectMessage(wxID_OK, "WhoIs socket is not open!"));
}

TEST_F(WhoisStopTest, WhileConnectingTheSessionCountsAsClosedAndEndsByTheConnectBound) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Behaving("unaccepted")));
    g_iniPrefs.Long(IE_TIMEOUT_CONNECT) = 2;

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    const WhoIsProbe whois(dialog);
    ASSERT_TRUE(WaitFor([&] { return whois.Text().Contains("Contacting Whois proxy: 127.0.0.1 at 127.0.0.1\n"); }));
    wxTEST_DIALOG(Click(whois.StopButton()), ExpectMessage(wxID_OK, "Socket is closed already!"));
    wxTEST_DIALOG(ClickMainStop(), ExpectMessage(wxID_OK, "WhoIs socket is not open!"));
    EXPECT_TRUE(dialog->IsLookingUp());

    wxTEST_DIALOG(EXPECT_TRUE(WaitForEnd(dialog)),
                  ExpectWords(Peer().Entry() + " could not be reached: Attempt timed out without establishing a connection."));
    EXPECT_TRUE(whois.Text().Contains(wxString("\nNo connection within 2 seconds.\n") + kClosing)) << whois.Text();
    EXPECT_FALSE(whois.Text().Contains("Connected:"));
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutToMain);
}

TEST_F(WhoisStopTest, ARefusedConnectionEndsAtOnceAndIsToldInWords) {
    const std::string server = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
    UseServer(server);
    MyDialogWhoIs* dialog = nullptr;
    wxTEST_DIALOG(dialog = LookUpFromMessage("192.0.2.7"); EXPECT_TRUE(WaitForEnd(dialog)),
                  ExpectWords(server + " could not be reached: The attempt to connect was forcefully rejected."));
    EXPECT_TRUE(WhoIsProbe(dialog).Text().Contains(kClosing));
}

TEST_F(WhoisStopTest, AnOpenSessionStopsFromEitherWindow) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Behaving("silent")));

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    const WhoIsProbe whois(dialog);
    ASSERT_TRUE(WaitForConnection(dialog));
    Click(whois.StopButton());
    EXPECT_FALSE(dialog->IsLookingUp());
    EXPECT_TRUE(whois.Text().EndsWith(wxString("+++++++++++++++\n") + kInterrupted)) << whois.Text();
    EXPECT_EQ(whois.StyleOf("Interrupted by user!"), static_cast<int>(WhoisSlot::Stopped));
    EXPECT_EQ(whois.StyleOf("Connection closed"), static_cast<int>(WhoisSlot::Stopped));
    wxTEST_DIALOG(Click(whois.StopButton()), ExpectMessage(wxID_OK, "Socket is closed already!"));

    Click(whois.LookItUpButton());
    ASSERT_TRUE(WaitForConnection(dialog));
    ClickMainStop();
    EXPECT_EQ(Count(whois.Text(), kInterrupted), 2);
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::WhoIsIp);
    EXPECT_FALSE(whois.Text().Contains(kClosing));  // a stopped session is not highlighted

    // The red notes stay red through a later session's highlighting; the
    // options now bound the reply, as the open window is told.
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = 1;
    dialog->ApplyOptions(FrameProbe(Frame()).WhoisSetup(wxString()).options);
    Click(whois.LookItUpButton());
    ASSERT_TRUE(WaitForEnd(dialog));
    ASSERT_TRUE(whois.Text().Contains(kClosing));
    EXPECT_EQ(whois.StyleOf("Interrupted by user!", 1), static_cast<int>(WhoisSlot::Stopped));
}

TEST_F(WhoisStopTest, ASilentServerEndsBySessionsReplyBound) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Behaving("silent")));
    g_iniPrefs.Long(IE_TIMEOUT_REPLY) = 1;

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    ASSERT_TRUE(WaitForEnd(dialog));
    const wxString text = WhoIsProbe(dialog).Text();
    EXPECT_TRUE(text.Contains(wxString("\nThe server sent nothing for 1 seconds: the session ends here.\n") + kClosing))
        << text;
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutToMain);
}

TEST_F(WhoisStopTest, AnAnswerLargerThanTheBoundIsCutThere) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Behaving("endless", "ripe.txt")));
    wxGetApp().GetConfig()->Write("/WhoisAnswer/MaxBytes", 65536L);

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    ASSERT_TRUE(WaitForEnd(dialog));
    const WhoIsProbe whois(dialog);
    EXPECT_TRUE(whois.Text().Contains(
        wxString("\nThe answer reached 65536 bytes, the most kept: the rest was dropped.\n") + kClosing));
    EXPECT_LT(whois.Text().length(), 66000u);
    // What arrived is highlighted as usual.
    EXPECT_EQ(whois.Results()->GetSelectedText(), "abuse@provider.example");
}

TEST_F(WhoisStopTest, ANewLookupEndsTheRunningOneFirst) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Behaving("silent")));

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    const WhoIsProbe whois(dialog);
    ASSERT_TRUE(WaitForConnection(dialog));
    whois.IpField()->ChangeValue("192.0.2.8");
    Click(whois.LookItUpButton());
    ASSERT_TRUE(WaitForConnection(dialog));
    EXPECT_TRUE(whois.Text().Contains(wxString(kInterrupted) + "Waiting for Whois server ")) << whois.Text();
    ASSERT_TRUE(WaitFor([&] { return Peer().Queries().size() == 2; }));
    EXPECT_EQ(Peer().Queries().back(), "192.0.2.8\\r\\n");
    YieldToEvents();
    EXPECT_EQ(Count(whois.Text(), "Connected: "), 2);
    EXPECT_EQ(Count(whois.Text(), "Contacting Whois proxy"), 2);
    dialog->StopSession();
}

// With the whole message selected, the lookups quote its first line only,
// cut short: the field, the refusal's box and the report's address stay the
// size of a line.
TEST_F(WhoisStopTest, AWholeMessageSelectedIsQuotedByItsFirstLineOnly) {
    wxString message = "Received: 1 by relay.spam.test with id " + wxString('7', 300) + "\n";
    for (int i = 0; i < 2000; ++i)
        message << "line " << i << " of the body, from 10.0.0." << i % 250 << "\n";
    Frame()->ShowMessage(message);
    Probe().Message()->SelectAll();

    const int lookup = Frame()->GetMenuBar()->FindMenuItem("Options", "WhoIs Lookup");
    ASSERT_NE(lookup, wxNOT_FOUND);
    wxTEST_DIALOG(RunMenuCommand(lookup), ExpectWhoisDialog([](MyDialogWhoIs& dialog) {
                      const wxString field = WhoIsProbe(&dialog).IpField()->GetValue();
                      EXPECT_TRUE(field.StartsWith("1 by relay.spam.test with id 777")) << field;
                      EXPECT_LE(field.length(), kQuotedLineChars);
                      return wxID_CANCEL;
                  }),
                  ExpectShortRefusal());

    // "&WhoIs\nIP" names the many addresses of the selection, quoting its start.
    wxTEST_DIALOG(ClickWhoIsIp(),
                  ExpectMessage(wxID_OK, wxString::FromUTF8("The selection \"Received: 1 by relay.spam.test with id "
                                                            "7\u2026\" holds 2000 IP addresses.")));
    EXPECT_EQ(Probe().SourceAddress(), "");
}

// A lookup that ends without an answer leaves no "Waiting for Whois server"
// behind in the status bar, but what became of it.
TEST_F(WhoisStopTest, AServerThatCannotBeFoundLeavesNoWaitingNote) {
    UseServer("no-such-host.invalid");
    MyDialogWhoIs* dialog = nullptr;
    wxTEST_DIALOG(
        {
            dialog = LookUpFromMessage("192.0.2.7");
            EXPECT_TRUE(WaitForEnd(dialog));
        },
        ExpectMessage(wxID_OK, "Can't find WhoIs Server: 'no-such-host.invalid'"));
    EXPECT_EQ(Probe().StatusText(1), "The WhoIs server no-such-host.invalid was not found");
    EXPECT_TRUE(WhoIsProbe(dialog).Text().EndsWith("Can't find WhoIs Server: 'no-such-host.invalid'\n"))
        << WhoIsProbe(dialog).Text();
}

TEST_F(WhoisStopTest, AWindowThatGoesDuringASessionHearsNoMoreOfIt) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("ripe.txt").Slowly(100, 50)));

    MyDialogWhoIs* dialog = LookUpFromMessage("192.0.2.7");
    ASSERT_TRUE(WaitForConnection(dialog));
    dialog->Destroy();
    ASSERT_TRUE(WaitFor([&] { return Probe().WhoIsDialog() == nullptr; }));
    // The window took its waiting note along; the answer goes on arriving at
    // the server's pace, and nothing of it may reach the windows.
    EXPECT_EQ(Probe().StatusText(1), "");
    for (int i = 0; i < 30; ++i)
        YieldToEvents();
    EXPECT_EQ(Probe().StatusText(1), "");
    wxTEST_DIALOG(ClickMainStop(), ExpectMessage(wxID_OK, "WhoIs socket is not open!"));
}

TEST_F(WhoisStopTest, TheMenusWindowIsNotTheOneTheMainStopReaches) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Behaving("silent")));
    SelectInMessage("a 192.0.2.7,", "a 192.0.2.7,");

    wxMenuBar* menus = Frame()->GetMenuBar();
    const int lookup = menus->FindMenuItem("Options", "WhoIs Lookup");
    ASSERT_NE(lookup, wxNOT_FOUND);
    wxTEST_DIALOG(RunMenuCommand(lookup), ExpectWhoisDialog([&](MyDialogWhoIs& dialog) {
                      EXPECT_EQ(WhoIsProbe(&dialog).IpField()->GetValue(), "192.0.2.7");
                      EXPECT_TRUE(WaitForConnection(&dialog));
                      ClickMainStop();  // answered by the message box expected next
                      EXPECT_FALSE(dialog.IsSessionClosed());
                      return wxID_CANCEL;
                  }),
                  ExpectMessage(wxID_OK, "WhoIs socket is not open!"));
    EXPECT_EQ(Probe().WhoIsDialog(), nullptr);
    EXPECT_EQ(Probe().SourceAddress(), "");  // only "&WhoIs\nIP" sets it
}
