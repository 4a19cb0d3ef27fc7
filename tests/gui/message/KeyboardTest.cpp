// The keyboard habits of a Linux desktop, pressed through the display's
// real input path under a window manager: the clipboard keys and Tab in the
// message pane, Ctrl+O, and the menus' Alt keys.
#include "MessagePaneFixture.h"

#include "ClipboardOwner.h"
#include "frame/ClipboardText.h"
#include "frame/MyFrame.h"

#include <wx/listbook.h>
#include <wx/listctrl.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include <memory>

class KeyboardTest : public ActiveMessagePaneTest {
protected:
    void Focus(wxWindow* window) {
        window->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == window; }));
    }
    static void Press(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator().Char(key, modifiers);
        YieldToEvents();
    }
    wxStyledTextCtrl* Pane() const { return Controls().Message(); }
};

TEST_F(KeyboardTest, CtrlVAndShiftInsertInThePanePasteAsThePasteButtonDoes) {
    const struct {
        int key;
        int modifiers;
        const char* text;
    } cases[] = {
        {'v', wxMOD_CONTROL, "Received: from unknown ([10.0.0.1]) by mx\r\nFrom: <me@shop.test>\r\n"},
        {WXK_INSERT, wxMOD_SHIFT, "Received: from relay ([10.0.0.2])\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClipboardOwner owner(c.text, "UTF8_STRING");
        ASSERT_TRUE(owner.Ready());
        Frame()->SetNextStep(NextStep::Send);
        Focus(Pane());
        Press(c.key, c.modifiers);
        wxString shown = c.text;
        shown.Replace("\r\n", "\n");
        ASSERT_TRUE(WaitFor([&] { return Pane()->GetText() == shown; })) << Pane()->GetText();
        EXPECT_TRUE(Pane()->GetReadOnly());
        EXPECT_EQ(StyleOf("Received: from"), static_cast<int>(ColorSlot::Received));
        EXPECT_EQ(StyleOf("([10.0.0."), static_cast<int>(ColorSlot::BracketedIp));
        EXPECT_TRUE(Controls().StatusText(0).StartsWith("No source found; ")) << Controls().StatusText(0);
        EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::WhoIsIp);
    }
}

TEST_F(KeyboardTest, CtrlAAndCtrlCCopyThePaneAsInAnyReadOnlyText) {
    const wxString text = wxString::FromUTF8("Received: from unknown ([10.0.0.1])\nbody \xC3\xA9\n");
    Frame()->ShowMessage(text);
    Focus(Pane());
    Press('a', wxMOD_CONTROL);
    EXPECT_EQ(Selected(), text);
    Press('c', wxMOD_CONTROL);
    EXPECT_EQ(ReadClipboardText(1 << 20).text, std::optional<wxString>(text));
    EXPECT_EQ(Pane()->GetText(), text);
}

TEST_F(KeyboardTest, TabAndShiftTabLeaveTheMessagePane) {
    Frame()->ShowMessage("line\r\n");
    Focus(Pane());
    Press(WXK_TAB);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Controls().LogPane(); }));
    EXPECT_EQ(Pane()->GetText(), "line\n");

    // Back to the list of the pages beside the message: the message and its sites.
    Focus(Pane());
    Press(WXK_TAB, wxMOD_SHIFT);
    wxWindow* pages = wxStaticCast(Pane()->GetParent(), wxListbook)->GetListView();
    EXPECT_TRUE(WaitFor([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == pages || pages->IsDescendant(focus));
    }));
}

TEST_F(KeyboardTest, CtrlOAndAltSReachTheWindowFromThePane) {
    Frame()->ShowMessage("kept\n");
    Focus(Pane());
    wxTEST_DIALOG(Press('o', wxMOD_CONTROL), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(Pane()->GetText(), "kept\n");

    // No sender chosen: Send stops at once and says so.
    Focus(Pane());
    wxTEST_DIALOG(Press('s', wxMOD_ALT), ExpectMessage(wxID_OK, "No Sender was specified"));
}

// The steps of one report have mnemonics, which work wherever the focus is
// in the window: Alt+A pastes the message, Alt+W looks its address up,
// Alt+L stops the lookup, Alt+P puts the abuse address, Alt+E pastes into
// "To:", Alt+T and Alt+B go to "To:" and "Subject".
TEST_F(KeyboardTest, TheStepsOfAReportHaveMnemonics) {
    // A private address: no source, so Alt+W with nothing selected is refused.
    ClipboardOwner owner("Received: from [10.0.0.7]\n", "UTF8_STRING");
    ASSERT_TRUE(owner.Ready());
    Focus(Controls().LogPane());
    Press('a', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return Pane()->GetText() == "Received: from [10.0.0.7]\n"; })) << Pane()->GetText();

    Focus(Controls().LogPane());
    Press('t', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Controls().ToField(); }));
    Press('b', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Controls().Subjects(); }));

    Controls().AbuseField()->ChangeValue("abuse@example.net");
    Focus(Pane());
    Press('p', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return Controls().ToField()->GetValue() == "abuse@example.net"; }));
    Controls().ToField()->Clear();
    Focus(Controls().LogPane());
    Press('e', wxMOD_ALT);
    EXPECT_TRUE(WaitFor([&] { return Controls().ToField()->GetValue() == "Received: from [10.0.0.7]\n"; }))
        << Controls().ToField()->GetValue();

    Focus(Pane());
    Pane()->SetEmptySelection(0);
    wxTEST_DIALOG(Press('w', wxMOD_ALT), ExpectMessage(wxID_OK, "You must select a valid IP address to look up"));
    wxTEST_DIALOG(Press('l', wxMOD_ALT), ExpectMessage(wxID_OK, "WhoIs socket is not open!"));
}

TEST_F(KeyboardTest, AltFOAndHOpenTheMenusWhoseTitlesStayAsTheyWere) {
    wxMenuBar* bar = Frame()->GetMenuBar();
    wxMenu* opened = nullptr;
    Frame()->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        opened = event.GetMenu();
        event.Skip();
    });
    const struct {
        char key;
        const char* title;
    } menus[] = {{'f', "File"}, {'o', "Options"}, {'h', "Help"}};
    for (size_t i = 0; i < WXSIZEOF(menus); ++i) {
        SCOPED_TRACE(menus[i].title);
        EXPECT_EQ(bar->GetMenuLabelText(i), menus[i].title);
        Focus(Pane());
        opened = nullptr;
        Press(menus[i].key, wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return opened == bar->GetMenu(i); }));
        Press(WXK_ESCAPE);
    }
}
