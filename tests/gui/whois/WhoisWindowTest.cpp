// The WhoIs window on a desktop, as the user reads and answers it after a
// lookup: the keys, the highlighted buttons' labels and the result lines.
#include "WhoisFixture.h"

#include "WindowManager.h"
#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"

#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <memory>

namespace {

// The desktop's font for one scope, as the user sets it in the desktop's
// settings: controls made meanwhile take it.
class DesktopFont {
public:
    explicit DesktopFont(const char* name) {
        g_object_get(gtk_settings_get_default(), "gtk-font-name", &m_old, nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-font-name", name, nullptr);
    }
    ~DesktopFont() {
        g_object_set(gtk_settings_get_default(), "gtk-font-name", m_old, nullptr);
        g_free(m_old);
    }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    gchar* m_old = nullptr;
};

}  // namespace

class WhoisWindowTest : public WhoisTest {
protected:
    void SetUp() override {
        m_windowManager = std::make_unique<ScopedWindowManager>();
        ASSERT_TRUE(m_windowManager->IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
        WhoisTest::SetUp();
    }

    // Looks up the address and waits for the end, with the window active
    // and the focus in its address field, where it opens.
    MyDialogWhoIs* LookUpActive(const wxString& address) {
        MyDialogWhoIs* dialog = LookUpFromMessage(address);
        EXPECT_TRUE(WaitForEnd(dialog));
        EXPECT_TRUE(WaitFor([&] { return dialog->IsActive(); }));
        WhoIsProbe(dialog).IpField()->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == WhoIsProbe(dialog).IpField(); }));
        return dialog;
    }

private:
    std::unique_ptr<ScopedWindowManager> m_windowManager;
};

// Return answers the window as its default button does: after a lookup that
// chose a contact that is "Put to &Main", from the address field and from
// the results, where the contact stands selected; the window stays for the
// next lookup. After one that chose none it is OK, as before any lookup.
TEST_F(WhoisWindowTest, ReturnHandsTheChosenContactToTheMainWindow) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("arin.txt")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;
    MyDialogWhoIs* dialog = LookUpActive("198.51.100.23");
    const WhoIsProbe whois(dialog);
    const struct {
        const char* name;
        wxWindow* focus;
    } places[] = {{"address field", whois.IpField()}, {"results", whois.Results()}};
    for (const auto& c : places) {
        SCOPED_TRACE(c.name);
        Probe().AbuseField()->ChangeValue(wxString());
        Frame()->SetNextStep(NextStep::PutToMain);
        c.focus->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == c.focus; }));

        wxUIActionSimulator().Char(WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return Probe().AbuseField()->GetValue() == "abuse@samplehosting.example"; }))
            << Probe().AbuseField()->GetValue();
        EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutAbuse);
        EXPECT_TRUE(dialog->IsShown());
    }
}

TEST_F(WhoisWindowTest, ReturnAfterALookupWithoutAContactIsOk) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("afrinic.txt")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;
    Probe().AbuseField()->ChangeValue("kept");
    MyDialogWhoIs* dialog = LookUpActive("192.0.2.77");

    wxUIActionSimulator().Char(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !dialog->IsShown(); }));
    EXPECT_EQ(Probe().AbuseField()->GetValue(), "kept");
}

// The highlight draws "Look it up!" and "Put to &Main" bold as it moves
// between them. In the window's first size and in its smallest, on a
// desktop with a larger font than the test display's, each label stays
// whole in the room its button has, the buttons stay inside the window and
// the address field keeps room for the longest address.
TEST_F(WhoisWindowTest, TheHighlightedButtonsShowTheirWholeLabels) {
    const DesktopFont larger("Sans 16");
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("arin.txt")));
    g_iniPrefs.Bool(IE_IANA_DEFAULT) = false;
    MyDialogWhoIs* dialog = LookUpActive("198.51.100.23");
    const WhoIsProbe whois(dialog);
    const auto expectUsableRow = [&] {
        const wxRect inside = dialog->GetClientRect();
        for (wxButton* button : {whois.LookItUpButton(), whois.PutToMainButton(), whois.StopButton()}) {
            SCOPED_TRACE(button->GetLabelText().utf8_string());
            EXPECT_LE(button->GetBestSize().x, button->GetSize().x) << "label clipped";
            const wxRect place(dialog->ScreenToClient(button->GetScreenPosition()), button->GetSize());
            EXPECT_TRUE(inside.Contains(place)) << "outside the window";
        }
        EXPECT_GE(whois.IpField()->GetSize().x, whois.IpField()->GetMinSize().x) << "address field squeezed";
    };
    const auto isBold = [](wxButton* button) { return button->GetFont().GetWeight() == wxFONTWEIGHT_BOLD; };

    for (const wxSize& size : {dialog->GetSize(), dialog->GetMinSize()}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        // The user picks the server again: the highlight goes to "Look it up!".
        wxCommandEvent chosen(wxEVT_CHOICE, whois.Servers()->GetId());
        chosen.SetEventObject(whois.Servers());
        whois.Servers()->ProcessWindowEvent(chosen);
        ASSERT_TRUE(WaitFor([&] { return isBold(whois.LookItUpButton()) && !isBold(whois.PutToMainButton()); }));
        // Laid out anew meanwhile, as a resize does.
        dialog->SetSize(size);
        dialog->Layout();
        YieldToEvents();
        expectUsableRow();

        Click(whois.LookItUpButton());
        ASSERT_TRUE(WaitForEnd(dialog));
        ASSERT_TRUE(WaitFor([&] { return isBold(whois.PutToMainButton()); }));
        expectUsableRow();
    }
}

// Lines longer than the pane is wide (a registry's terms of use with their
// address) are not cut at its right edge: each ends inside the pane.
TEST_F(WhoisWindowTest, EveryResultLineCanBeReadWhole) {
    ASSERT_TRUE(Serve(WhoisPeerOptions::Answering("afrinic.txt")));
    MyDialogWhoIs* dialog = LookUpActive("192.0.2.77");
    dialog->SetSize(dialog->GetMinSize());
    ASSERT_TRUE(WaitFor([&] { return dialog->GetSize() == dialog->GetMinSize(); }));
    YieldToEvents();

    wxStyledTextCtrl* results = WhoIsProbe(dialog).Results();
    const int width = results->GetClientSize().x;
    int longer = 0;
    for (int line = 0; line < results->GetLineCount(); ++line) {
        const wxString text = results->GetLine(line);
        if (results->TextWidth(0, text.Strip(wxString::trailing)) > width)
            ++longer;
        const int end = results->PointFromPosition(results->GetLineEndPosition(line)).x;
        EXPECT_LE(end, width) << "line " << line << ": " << text.utf8_string();
    }
    EXPECT_GT(longer, 0) << "the answer has no line wider than the pane";
}
