// The keyboard reaches the main window's commands: F3, F4, Alt+S, Alt+M
// and F1, pressed through the real input path of the display.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "app/MyApp.h"
#include "gui/PaneEditScope.h"

#include <wx/display.h>
#include <wx/fdrepdlg.h>
#include <wx/html/helpfrm.h>
#include <wx/uiaction.h>

namespace {

wxTopLevelWindow* FindTopLevel(const wxString& title) {
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && window->GetLabel() == title)
            return static_cast<wxTopLevelWindow*>(window);
    return nullptr;
}

}  // namespace

class AcceleratorTest : public VantrelGuiTest {
protected:
    // Without a window manager the keyboard follows the pointer, so the
    // pointer goes to the "To:" field and clicks it before the key.
    void Press(int key, int modifiers = wxMOD_NONE) {
        wxTextCtrl* field = FrameProbe(Frame()).ToField();
        wxUIActionSimulator input;
        input.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(5, 5));
        YieldToEvents();
        input.MouseClick();
        field->SetFocus();
        YieldToEvents();
        input.Char(key, modifiers);
        YieldToEvents();
    }
};

TEST_F(AcceleratorTest, FunctionKeysOpenFindReplaceAndHelp) {
    ASSERT_TRUE(StartVantrel());
    ASSERT_TRUE(WaitFor([&] { return Frame()->IsShownOnScreen(); }));

    Press(WXK_F3);
    EXPECT_TRUE(WaitFor([] { return FindTopLevel("Find dialog") != nullptr; }));
    Press(WXK_F4);
    EXPECT_TRUE(WaitFor([] { return FindTopLevel("Find and replace dialog") != nullptr; }));
    Press(WXK_F1);
    EXPECT_TRUE(WaitFor([&] { return FrameProbe(Frame()).Help().GetFrame() != nullptr; }));
}

// The help window opens whole on the display, even where the place it
// remembers came from a larger screen, and Escape closes it.
TEST_F(AcceleratorTest, TheHelpWindowOpensOnTheDisplayAndEscapeClosesIt) {
    ASSERT_TRUE(StartVantrel());
    wxConfigBase& config = *wxGetApp().GetConfig();
    for (const auto& [key, value] : {std::pair<const char*, long>{"hcX", 300}, {"hcY", 700}, {"hcW", 900}, {"hcH", 900}})
        config.Write(wxString("/wxWindows/wxHtmlHelpController/") + key, value);
    ASSERT_TRUE(WaitFor([&] { return Frame()->IsShownOnScreen(); }));

    Press(WXK_F1);
    wxFrame* help = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (help = FrameProbe(Frame()).Help().GetFrame()) && help->IsShownOnScreen(); }));
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(WaitFor([&] { return area.Contains(help->GetScreenRect()); }))
        << help->GetScreenRect().x << "," << help->GetScreenRect().y << " " << help->GetScreenRect().width << "x"
        << help->GetScreenRect().height;

    // The keyboard follows the pointer.
    wxUIActionSimulator input;
    input.MouseMove(help->GetScreenRect().GetPosition() + wxPoint(help->GetSize().x / 2, help->GetSize().y / 2));
    YieldToEvents();
    input.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return FrameProbe(Frame()).Help().GetFrame() == nullptr || !help->IsShown(); }));
}

TEST_F(AcceleratorTest, AltKeysSendAndMunge) {
    ASSERT_TRUE(StartVantrel());
    ASSERT_TRUE(WaitFor([&] { return Frame()->IsShownOnScreen(); }));

    // No sender chosen: Send stops at once and says so.
    wxTEST_DIALOG(Press('s', wxMOD_ALT), ExpectMessage(wxID_OK, "No Sender was specified"));

    wxStyledTextCtrl* pane = FrameProbe(Frame()).Message();
    {
        PaneEditScope edit(pane);
        pane->SetText("Subject: hello\nTo: victim@example.org\nFrom: x@y.z\n\nbody\n");
    }
    Press('m', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return pane->GetText().Contains("To: **Deleted**"); })) << pane->GetText();
}
