// The window on the desktop's theme: run once as the other window tests
// run (a light theme) and once more with GTK_THEME=Adwaita:dark (the
// gui.DarkTheme entry of ctest), where the message pane must be dark with
// light text and every caption still readable.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "core/prefs/Preferences.h"
#include "dialogs/WhoisResultsPane.h"
#include "gui/HighlightColours.h"
#include "gui/ThemeColours.h"

#include <wx/settings.h>
#include <wx/statbox.h>

#include <cstdlib>
#include <string>

namespace {

bool DarkThemeAsked() {
    const char* theme = std::getenv("GTK_THEME");
    return theme && wxString(theme).EndsWith(":dark");
}

bool IsDark(const wxColour& colour) { return ContrastRatio(colour, *wxBLACK) < ContrastRatio(colour, *wxWHITE); }

std::string Html(const wxColour& colour) { return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string(); }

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
    if (ContrastRatio(wxColour("#123456"), background) >= kReadableContrast) {
        EXPECT_EQ(pane->StyleGetForeground(static_cast<int>(ColorSlot::Url)), wxColour("#123456"));
    }

    // The hint of the empty pane, the group captions and the sender line.
    Frame()->ShowMessage(wxString());
    EXPECT_GT(pane->AnnotationGetLines(0), 0);
    EXPECT_GE(ContrastRatio(pane->StyleGetForeground(MyFrame::kHintStyle), background), kReadableContrast);

    wxWindow* panel = pane->GetParent();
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

// Every highlight colour is drawn readable on both panes, light or dark: one
// too close to the pane's background (cyan on white, green on a dark grey)
// is drawn moved towards black or white, while the stored value stays.
TEST_F(ThemeTest, HighlightColoursAreDrawnReadableAndStoredAsChosen) {
    ASSERT_TRUE(StartVantrel());
    const PrefTable stored = g_iniPrefs;
    FrameProbe probe(Frame());
    Frame()->ShowMessage("Received: from unknown ([10.0.0.1])\nmail me@shop.test at http://shop.test/\n");
    wxStyledTextCtrl* message = probe.Message();
    const wxColour messageBackground = message->StyleGetBackground(wxSTC_STYLE_DEFAULT);
    for (ColorSlot slot : {ColorSlot::Unknown, ColorSlot::Received, ColorSlot::Email, ColorSlot::Url,
                           ColorSlot::BracketedIp}) {
        const wxColour drawn = message->StyleGetForeground(static_cast<int>(slot));
        EXPECT_GE(ContrastRatio(drawn, messageBackground), kReadableContrast)
            << "message slot " << static_cast<int>(slot) << ": " << Html(drawn) << " on " << Html(messageBackground);
    }

    wxStyledTextCtrl results(Frame(), wxID_ANY);
    WhoisResultsPane whois(&results);
    whois.SetFont(ReadFontSettings(g_iniPrefs, ProgramFont::WhoIs));
    const wxColour resultsBackground = results.StyleGetBackground(wxSTC_STYLE_DEFAULT);
    for (WhoisSlot slot : {WhoisSlot::Email, WhoisSlot::Abuse, WhoisSlot::Referral, WhoisSlot::Whois,
                           WhoisSlot::Postmaster, WhoisSlot::Hostmaster}) {
        const wxColour drawn = results.StyleGetForeground(static_cast<int>(slot));
        EXPECT_GE(ContrastRatio(drawn, resultsBackground), kReadableContrast)
            << "WhoIs slot " << static_cast<int>(slot) << ": " << Html(drawn) << " on " << Html(resultsBackground);
    }
    // Nothing of that reaches the preferences: the user's colours stay.
    for (int button = 0; button < COLOUR_BUTTON_COUNT; ++button) {
        const PrefIndex preference = HighlightColourOf(static_cast<ColourButton>(button)).preference;
        EXPECT_EQ(g_iniPrefs.String(preference), stored.String(preference)) << button;
    }
}
