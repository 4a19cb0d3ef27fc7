// The window on the desktop's theme: run once as the other window tests
// run (a light theme) and once more with GTK_THEME=Adwaita:dark (the
// gui.DarkTheme entry of ctest), where the message pane must be dark with
// light text and every caption still readable.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "core/prefs/Preferences.h"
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
    // The highlight colours stay as the user set them.
    EXPECT_EQ(pane->StyleGetForeground(static_cast<int>(ColorSlot::Url)), wxColour("#123456"));
    EXPECT_EQ(pane->StyleGetForeground(static_cast<int>(ColorSlot::Received)), wxColour("#008000"));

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
