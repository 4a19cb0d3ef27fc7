// The window on the desktop's theme: run once as the other window tests
// run (a light theme) and once more with GTK_THEME=Adwaita:dark (the
// gui.DarkTheme entry of ctest), where the message pane must be dark with
// light text and every caption still readable.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/HighlightColours.h"
#include "gui/ThemeColours.h"
#include "whois/WhoisFixture.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/statbox.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

bool DarkThemeAsked() {
    const char* theme = std::getenv("GTK_THEME");
    return theme && wxString(theme).EndsWith(":dark");
}

bool IsDark(const wxColour& colour) { return ContrastRatio(colour, *wxBLACK) < ContrastRatio(colour, *wxWHITE); }

std::string Html(const wxColour& colour) { return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string(); }

// The colour the window shows at a point of its client area, as drawn on
// the screen now.
wxColour PaintedAt(wxWindow* window, const wxPoint& point) {
    window->Refresh();
    window->Update();
    wxClientDC dc(window);
    wxColour colour;
    dc.GetPixel(point.x, point.y, &colour);
    return colour;
}

// A point of the pane's text area below its last line: its background.
wxColour PaneBackground(wxStyledTextCtrl* pane) {
    const wxSize size = pane->GetClientSize();
    return PaintedAt(pane, wxPoint(size.x - 8, size.y - 4));
}

struct NamedStyle {
    const char* name;
    int style;
};

// Each style's text colour reads as text on the background the pane shows,
// which is the one its default style sets.
void ExpectReadableAsText(wxStyledTextCtrl* pane, std::initializer_list<NamedStyle> styles) {
    const wxColour background = pane->StyleGetBackground(wxSTC_STYLE_DEFAULT);
    ASSERT_TRUE(WaitFor([&] { return PaneBackground(pane) == background; }))
        << Html(PaneBackground(pane)) << " shown, " << Html(background) << " set";
    for (const NamedStyle& c : styles) {
        const wxColour drawn = pane->StyleGetForeground(c.style);
        EXPECT_GE(ContrastRatio(drawn, background), kTextContrast)
            << c.name << ": " << Html(drawn) << " on " << Html(background);
    }
}

}  // namespace

using ThemeTest = VantrelGuiTest;

TEST_F(ThemeTest, TheMessagePaneAndTheCaptionsFollowTheDesktopTheme) {
    ASSERT_TRUE(StartVantrel());
    FrameProbe probe(Frame());
    wxStyledTextCtrl* pane = probe.Message();
    g_iniPrefs.String(IE_URL_COLOR) = "#123456";
    Frame()->ShowMessage("Received: from unknown ([10.0.0.1])\nsee http://shop.test/ now\n");

    const wxColour background = pane->StyleGetBackground(wxSTC_STYLE_DEFAULT);
    const wxColour text = pane->StyleGetForeground(static_cast<int>(ColorSlot::Plain));
    SCOPED_TRACE("pane " + Html(text) + " on " + Html(background));
    EXPECT_EQ(IsDark(background), DarkThemeAsked());
    EXPECT_EQ(IsDark(text), !DarkThemeAsked());
    EXPECT_GE(ContrastRatio(text, background), 7.0);
    for (ColorSlot slot : {ColorSlot::Plain, ColorSlot::Received, ColorSlot::Url, ColorSlot::BracketedIp})
        EXPECT_EQ(pane->StyleGetBackground(static_cast<int>(slot)), background) << static_cast<int>(slot);
    // A highlight colour that reads well on the pane is drawn as the user set it.
    if (ContrastRatio(wxColour("#123456"), background) >= kTextContrast) {
        EXPECT_EQ(pane->StyleGetForeground(static_cast<int>(ColorSlot::Url)), wxColour("#123456"));
    }

    // The hint of the empty pane, the group captions and the sender line.
    Frame()->ShowMessage(wxString());
    EXPECT_GT(pane->AnnotationGetLines(0), 0);
    EXPECT_GE(ContrastRatio(pane->StyleGetForeground(MyFrame::kHintStyle), background), kReadableContrast);

    wxWindow* panel = pane->GetGrandParent();  // the pane is a page beside the "Sites" page
    int captions = 0;
    for (wxWindow* child : panel->GetChildren()) {
        if (!dynamic_cast<wxStaticBox*>(child))
            continue;
        ++captions;
        EXPECT_GE(ContrastRatio(child->GetForegroundColour(), panel->GetBackgroundColour()), kReadableContrast)
            << "caption \"" << child->GetLabel().utf8_string() << "\" " << Html(child->GetForegroundColour());
    }
    EXPECT_EQ(captions, 7);
    EXPECT_GE(ContrastRatio(probe.SenderAddress()->GetForegroundColour(), panel->GetBackgroundColour()),
              kReadableContrast);
}

// Every highlight colour is drawn readable as text on both panes, light or
// dark: one too close to the background the pane shows (cyan on white,
// green or red on a dark grey) is drawn moved towards black or white, while
// the stored value stays.
TEST_F(ThemeTest, HighlightColoursAreDrawnReadableAndStoredAsChosen) {
    ASSERT_TRUE(StartVantrel());
    const PrefTable stored = g_iniPrefs;
    FrameProbe probe(Frame());
    Frame()->ShowMessage("Received: from unknown ([10.0.0.1])\nmail me@shop.test at http://shop.test/\n");
    ExpectReadableAsText(probe.Message(), {{"unknown", static_cast<int>(ColorSlot::Unknown)},
                                           {"Received: from", static_cast<int>(ColorSlot::Received)},
                                           {"e-mail", static_cast<int>(ColorSlot::Email)},
                                           {"URL", static_cast<int>(ColorSlot::Url)},
                                           {"IP address", static_cast<int>(ColorSlot::BracketedIp)}});

    // In the WhoIs window's own results pane, shown.
    WhoisWindowSetup setup = probe.WhoisSetup(wxString());
    setup.options.abuseStrings.clear();
    MyDialogWhoIs dialog(Frame(), probe.WhoisListener(), setup);
    dialog.Show();
    ExpectReadableAsText(WhoIsProbe(&dialog).Results(),
                         {{"e-mail", static_cast<int>(WhoisSlot::Email)},
                          {"abuse", static_cast<int>(WhoisSlot::Abuse)},
                          {"Referral", static_cast<int>(WhoisSlot::Referral)},
                          {"Whois", static_cast<int>(WhoisSlot::Whois)},
                          {"postmaster", static_cast<int>(WhoisSlot::Postmaster)},
                          {"hostmaster", static_cast<int>(WhoisSlot::Hostmaster)},
                          {"stopped session", static_cast<int>(WhoisSlot::Stopped)}});
    // Nothing of that reaches the preferences: the user's colours stay.
    for (int button = 0; button < COLOUR_BUTTON_COUNT; ++button) {
        const PrefIndex preference = HighlightColourOf(static_cast<ColourButton>(button)).preference;
        EXPECT_EQ(g_iniPrefs.String(preference), stored.String(preference)) << button;
    }
}

// The next step's control is drawn bold and red; its red reads as text on
// the button as the theme paints it, light or dark.
TEST_F(ThemeTest, TheNextStepsRedLabelReadsOnItsButton) {
    ASSERT_TRUE(StartVantrel());
    FrameProbe probe(Frame());
    const struct {
        const char* name;
        NextStep step;
        wxButton* button;
    } steps[] = {{"Paste", NextStep::PasteMessage, probe.PasteMessageButton()},
                 {"WhoIs IP", NextStep::WhoIsIp, probe.WhoIsIpButton()},
                 {"Put", NextStep::PutAbuse, probe.PutAbuseButton()},
                 {"Send", NextStep::Send, probe.SendButton()}};
    for (const auto& c : steps) {
        SCOPED_TRACE(c.name);
        Frame()->SetNextStep(c.step);
        ASSERT_TRUE(WaitFor([&] { return c.button->GetFont().GetWeight() == wxFONTWEIGHT_BOLD; }));
        const wxColour label = c.button->GetForegroundColour();
        EXPECT_GT(label.Red(), 2 * std::max(label.Green(), label.Blue())) << "not red: " << Html(label);
        // Inside the button's border, above and below its label (a theme
        // may shade the face from top to bottom).
        const wxSize size = c.button->GetSize();
        for (const wxPoint& point : {wxPoint(size.x / 2, 4), wxPoint(size.x / 2, size.y - 5)}) {
            const wxColour face = PaintedAt(c.button, point);
            EXPECT_GE(ContrastRatio(label, face), kTextContrast) << Html(label) << " on " << Html(face);
        }
    }
}
