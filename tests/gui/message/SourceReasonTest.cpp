// What the window says about the source it found: the short form in the
// status bar, the whole reason in the log pane, never an earlier
// message's status brought back, and the mailbox providers' families read
// from the file shipped beside the program or the user's own copy.
#include "MessagePaneFixture.h"

#include "frame/MyFrame.h"

#include <wx/menu.h>

namespace {

const char* const kOutlookChain = VANTREL_TEST_FIXTURES_DIR "/chains/outlook-com.eml";

class SourceReasonTest : public MessagePaneTest {
protected:
    void ShowChain(const char* path, const wxString& status = wxString()) {
        const wxString text = ReadFileText(path);
        ASSERT_FALSE(text.empty()) << path;
        Frame()->ShowMessage(text, status);
    }
    wxString Log() const { return Controls().LogPane()->GetValue(); }
    // The toolkit's events of a menu's item under the pointer, with or
    // without the menu's closing.
    void HighlightMenuItem(wxMenuItem* item) const {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, item->GetMenu());
        Frame()->ProcessWindowEvent(open);
        wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, item->GetId(), item->GetMenu());
        Frame()->ProcessWindowEvent(highlight);
    }
    void CloseMenu(wxMenuItem* item) const {
        wxMenuEvent close(wxEVT_MENU_CLOSE, 0, item->GetMenu());
        Frame()->ProcessWindowEvent(close);
    }
};

TEST_F(SourceReasonTest, TheStatusBarSaysItShortAndTheLogPaneWhole) {
    ShowChain(kOutlookChain, "Opened message outlook-com.eml. ");
    EXPECT_EQ(Controls().StatusText(0), "Opened message outlook-com.eml. Source 203.0.113.45 (Received line 4)");
    EXPECT_TRUE(Log().Contains("Opened message outlook-com.eml. Source 203.0.113.45: handed to "
                               "am4pepf00025f98.mail.protection.outlook.com at 10:42:19 +0000 (Received line 4)\n"
                               "Received line 4 is the first, from the top,"))
        << Log();

    Frame()->ShowMessage("Received: from spam.example by mx.mybox.example with SMTP; Tue, 5 Mar 2024 10:42:18 +0000\n"
                         "\nBuy now!\n");
    EXPECT_EQ(Controls().StatusText(0), "No source found; the log pane says why");
    EXPECT_TRUE(Log().Contains("No source found: Received line 1 does not say from which address mx.mybox.example "
                               "took the message\nNo source address was found: "))
        << Log();

    // With the message gone, so is what the status bar said of it.
    ShowChain(kOutlookChain);
    Click(Controls().ClearMessageButton());
    EXPECT_EQ(Controls().StatusText(0), "");
}

TEST_F(SourceReasonTest, AMenusHelpLeavesTheStatusOfTheMessageShownNow) {
    wxMenuItem* item = Controls().OptionsItem();
    ShowChain(kOutlookChain, "Opened message outlook-com.eml. ");
    const wxString first = Controls().StatusText(0);
    HighlightMenuItem(item);
    EXPECT_EQ(Controls().StatusText(0), "Set options");
    CloseMenu(item);
    EXPECT_EQ(Controls().StatusText(0), first);

    // A menu whose closing the toolkit never told, then another message.
    HighlightMenuItem(item);
    Frame()->ShowMessage("Received: from x (x [203.0.113.6]) by mx.b.example; Tue, 5 Mar 2024 10:42:18 +0000\n\nB\n");
    const wxString second = Controls().StatusText(0);
    EXPECT_EQ(second, "Source 203.0.113.6 (Received line 1)");
    HighlightMenuItem(item);
    CloseMenu(item);
    EXPECT_EQ(Controls().StatusText(0), second);
}

TEST_F(SourceReasonTest, AUsersCopyOfTheFamiliesFileThatCannotBeReadIsToldAndGivesNone) {
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/mail-providers.txt", "outlook.com office365.com\nexchangelabs.com com\n"));
    ShowChain(kOutlookChain);
    EXPECT_TRUE(Log().Contains("Can't read the mailbox providers' families " + ConfigDir() +
                               "/mail-providers.txt: line 2: \"com\" is no domain name."))
        << Log();
    // Without families Microsoft's hop from exchangelabs.com is taken for the source.
    EXPECT_EQ(Controls().StatusText(0), "Source 2603:10a6:20b:3c1::19 (Received line 2)");

    // Read once: the next message says nothing more of it.
    Controls().LogPane()->Clear();
    ShowChain(kOutlookChain);
    EXPECT_FALSE(Log().Contains("Can't read")) << Log();
}

}  // namespace
