// The WhoIs window as a window of its own: what it shows comes from the
// values it is given, what the user changes in it goes out to its listener,
// and the window itself stores nothing. The main window stores what it is
// handed, and the next start shows it.
#include "WhoisFixture.h"

#include "FrameProbe.h"
#include "app/MyApp.h"
#include "core/config/ConfigFile.h"
#include "core/prefs/Preferences.h"
#include "dialogs/MyDialogProxyEdit.h"
#include "frame/MyFrame.h"
#include "gui/HighlightColours.h"
#include "gui/ThemeColours.h"

#include <wx/fileconf.h>

namespace {

// Hears everything the window tells, and stores nothing.
struct RecordingListener : WhoisWindowListener {
    void WhoisNextStep(NextStep) override {}
    void WhoisStatus(const wxString&) override {}
    void WhoisLookedUp(const wxString&) override {}
    void WhoisContactChosen(const wxString&, const wxString&) override {}
    void WhoisServerEdited(const WhoisServerEdit& edit) override { edits.push_back(edit); }
    void WhoisResultTaken(const WhoisWindowResult& result) override { results.push_back(result); }

    std::vector<WhoisServerEdit> edits;
    std::vector<WhoisWindowResult> results;
};

// Fills the server editor and presses OK.
class FillProxyEditor : public wxExpectModalBase<MyDialogProxyEdit, FillProxyEditor> {
public:
    FillProxyEditor(const wxString& name, const wxString& host) : m_name(name), m_host(host) {}

protected:
    int OnInvoked(MyDialogProxyEdit* editor) const override {
        editor->GetNameField()->ChangeValue(m_name);
        editor->GetUrlField()->ChangeValue(m_host);
        return editor->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_name, m_host;
};

std::vector<wxString> Entries(const wxChoice* list) {
    const wxArrayString strings = list->GetStrings();
    return std::vector<wxString>(strings.begin(), strings.end());
}

// The user picks an entry of the server list.
void Choose(wxChoice* list, const wxString& entry) {
    ASSERT_TRUE(list->SetStringSelection(entry)) << entry;
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(list->GetSelection());
    list->ProcessWindowEvent(chosen);
}

void ClickOk(wxDialog* dialog) {
    auto* ok = wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton);
    ASSERT_TRUE(ok);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->ProcessWindowEvent(click);
}

// What the configuration holds of the window: the servers, the chosen one
// and the place.
wxString StoredWhoisState(wxConfigBase& config) {
    wxString text;
    for (const NamedListEntry& entry : ReadNamedList(config, kProxyList))
        text += entry.group + "=" + entry.text + "\n";
    text += wxString::Format("last %ld; ", config.ReadLong(g_iniPrefs.PathOf(IE_LAST_PROXY), -1));
    text += wxString::Format("at %ld,%ld", config.ReadLong("/Whois/x", -1), config.ReadLong("/Whois/y", -1));
    return text;
}

}  // namespace

class WhoisLeafTest : public WhoisTest {
protected:
    // Two servers of its own, the second chosen, time-outs of 7 and 33.
    WhoisWindowSetup GivenSetup() const {
        WhoisWindowSetup setup = Setup();
        setup.servers = {{"first", "whois.first.example"}, {"second", "whois.second.example"}};
        setup.chosenServer = 2;
        setup.options.timeouts.connect = std::chrono::seconds(7);
        setup.options.timeouts.reply = std::chrono::seconds(33);
        return setup;
    }
};

TEST_F(WhoisLeafTest, TheWindowShowsTheValuesItIsGiven) {
    RecordingListener listener;
    MyDialogWhoIs dialog(Frame(), listener, GivenSetup());
    dialog.Show();
    const WhoIsProbe whois(&dialog);
    EXPECT_EQ(Entries(whois.Servers()),
              (std::vector<wxString>{"Default - IANA", "whois.first.example", "whois.second.example"}));
    EXPECT_EQ(whois.Servers()->GetStringSelection(), "whois.second.example");
    EXPECT_EQ(whois.ConnectSpin()->GetValue(), 7);
    EXPECT_EQ(whois.ReplySpin()->GetValue(), 33);
}

TEST_F(WhoisLeafTest, TheResultsPaintWithTheColoursGivenNotThoseOfThePreferences) {
    const wxColour given(0x20, 0x60, 0x10);
    ASSERT_NE(StoredColour(g_iniPrefs, HighlightColourOf(COLOUR_ABUSE).preference), given);
    WhoisWindowSetup setup = GivenSetup();
    setup.options.colours = {{static_cast<uint8_t>(WhoisSlot::Abuse), given}};
    RecordingListener listener;
    MyDialogWhoIs dialog(Frame(), listener, setup);
    dialog.Show();
    wxStyledTextCtrl* results = WhoIsProbe(&dialog).Results();
    const wxColour background = results->StyleGetBackground(wxSTC_STYLE_DEFAULT);
    EXPECT_EQ(results->StyleGetForeground(static_cast<int>(WhoisSlot::Abuse)), ReadableColour(given, background));

    const wxColour changed(0x60, 0x10, 0x20);
    setup.options.colours = {{static_cast<uint8_t>(WhoisSlot::Abuse), changed}};
    dialog.ApplyOptions(setup.options);
    EXPECT_EQ(results->StyleGetForeground(static_cast<int>(WhoisSlot::Abuse)), ReadableColour(changed, background));
}

TEST_F(WhoisLeafTest, WhatTheUserChangesGoesToTheListenerAndTheWindowStoresNothing) {
    wxConfigBase& config = *wxGetApp().GetConfig();
    const wxString storedBefore = StoredWhoisState(config);
    const long lastProxyBefore = g_iniPrefs.Long(IE_LAST_PROXY);
    RecordingListener listener;
    MyDialogWhoIs dialog(Frame(), listener, GivenSetup());
    dialog.Show();
    const WhoIsProbe whois(&dialog);

    wxTEST_DIALOG(Click(whois.NewButton()), FillProxyEditor("third", "whois.third.example"));
    Choose(whois.Servers(), "whois.first.example");
    Click(whois.DeleteButton());
    Choose(whois.Servers(), "whois.third.example");
    dialog.Move(30, 40);
    ClickOk(&dialog);

    // The window shows its edits and hands them on, in the user's order.
    EXPECT_EQ(Entries(whois.Servers()),
              (std::vector<wxString>{"Default - IANA", "whois.second.example", "whois.third.example"}));
    ASSERT_EQ(listener.edits.size(), 2u);
    EXPECT_EQ(listener.edits[0].kind, WhoisServerEdit::Kind::Store);
    EXPECT_EQ(listener.edits[0].name, "third");
    EXPECT_EQ(listener.edits[0].host, "whois.third.example");
    EXPECT_EQ(listener.edits[1].kind, WhoisServerEdit::Kind::Delete);
    EXPECT_EQ(listener.edits[1].host, "whois.first.example");
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_EQ(listener.results[0].chosenServer, "whois.third.example");
    EXPECT_EQ(listener.results[0].connectTimeout, 7);
    EXPECT_EQ(listener.results[0].replyTimeout, 33);
    EXPECT_EQ(listener.results[0].geometry.x, dialog.GetPosition().x);
    EXPECT_EQ(listener.results[0].geometry.y, dialog.GetPosition().y);

    config.Flush();
    EXPECT_EQ(StoredWhoisState(config), storedBefore);
    EXPECT_EQ(g_iniPrefs.Long(IE_LAST_PROXY), lastProxyBefore);
}

// Through the main window: the server chosen and confirmed with OK is the
// one the next start's window shows, and a server added there is listed.
TEST_F(WhoisLeafTest, TheChosenServerAndANewOneAreWhatTheNextStartShows) {
    MyDialogWhoIs* dialog = nullptr;
    wxTEST_DIALOG(dialog = LookUpFromMessage("127.0.0.9"), ExpectMessage(wxID_OK, "loopback"));
    ASSERT_TRUE(dialog);
    wxTEST_DIALOG(Click(WhoIsProbe(dialog).NewButton()), FillProxyEditor("mine", "whois.mine.example"));
    Choose(WhoIsProbe(dialog).Servers(), "whois.ripe.net");
    ClickOk(dialog);

    StopVantrel();
    g_iniPrefs.Long(IE_LAST_PROXY) = 0;  // what the next start shows comes from the file
    ASSERT_TRUE(StartVantrel());
    MyDialogWhoIs next(Frame(), FrameProbe(Frame()).WhoisListener(), Setup());
    next.Show();
    // Chosen after the new one was added last in the window; the file lists it among the others.
    EXPECT_EQ(WhoIsProbe(&next).Servers()->GetStringSelection().utf8_string(), "whois.ripe.net");
    EXPECT_NE(WhoIsProbe(&next).Servers()->FindString("whois.mine.example"), wxNOT_FOUND);
}
