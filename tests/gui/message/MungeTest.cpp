// "&Munge" and "M&unge\nSelected" on the message pane.
#include "MessagePaneFixture.h"

#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"

namespace {

// Characters of several UTF-8 bytes before and between the edits; the
// mailbox name is taken whole ("jørn", not "rn").
const char* const kMessage =
    "Received: from unknown ([10.0.0.1])\n"
    "To: j\xc3\xb8rn@victim.test,\n"
    "\tother@victim.test\n"
    "Cc: \xe2\x82\xac team\n"
    "Subject: hello j\xc3\xb8rn\n"
    "\n"
    "Hi j\xc3\xb8rn, \xc3\xa9t\xc3\xa9 j\xc3\xb8rn, rn.\n";

const char* const kMunged =
    "Received: from unknown ([10.0.0.1])\n"
    "To: **Deleted** \n"
    "Cc: **Deleted**\n"
    "Subject: hello **Deleted**\n"
    "\n"
    "Hi **Deleted**, \xc3\xa9t\xc3\xa9 **Deleted**, rn.\n";

}  // namespace

TEST_F(MessagePaneTest, MungeBlanksHeadersAndMailboxColoursAndLogsThem) {
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = true;
    Frame()->ShowMessage(wxString::FromUTF8(kMessage));
    Controls().LogPane()->Clear();  // the start texts
    Click(wxWindow::FindWindowById(ID_MUNGE, Frame()));

    wxStyledTextCtrl* pane = Controls().Message();
    EXPECT_EQ(pane->GetText(), wxString::FromUTF8(kMunged));
    EXPECT_TRUE(pane->GetReadOnly());
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(StyleOf("**Deleted**", n), MyFrame::kMungedStyle) << n;
    EXPECT_EQ(pane->StyleGetForeground(MyFrame::kMungedStyle), *wxRED);
    EXPECT_EQ(StyleOf("Received: from"), static_cast<int>(ColorSlot::Received));  // other colours stay
    EXPECT_EQ(StyleOf("([10.0.0.1])"), static_cast<int>(ColorSlot::BracketedIp));

    const wxString logged = "Munged line 1\nMunged line 2\nMunged line 3\nMunged line 5\nMunged line 5\n";
    EXPECT_EQ(Controls().LogPane()->GetValue(), logged);
    const wxString reportLog = ReadFileText(ConfigDir() + "/VantrelLog.log");
    // Each entry a line of its own in the report log too.
    EXPECT_TRUE(reportLog.Contains(
        "Munged line 1\r\nMunged line 2\r\nMunged line 3\r\nMunged line 5\r\nMunged line 5\r\n"))
        << reportLog;
}

TEST_F(MessagePaneTest, MungeSelectedReplacesTheSelectionAndNamesItsLinesAndColumns) {
    Frame()->ShowMessage(wxString::FromUTF8("line one\nline two\n\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                            "56789abc\nlast\n"));
    Controls().LogPane()->Clear();  // the start texts
    wxStyledTextCtrl* pane = Controls().Message();
    wxWindow* mungeSelected = Button("M&unge\nSelected");
    Click(mungeSelected);  // nothing selected: nothing happens
    EXPECT_EQ(Controls().LogPane()->GetValue(), "");

    const int lineStart = pane->PositionFromLine(2);
    pane->SetSelection(pane->PositionRelative(lineStart, 5), pane->PositionRelative(lineStart, 10));
    Click(mungeSelected);
    EXPECT_EQ(pane->GetText(), wxString::FromUTF8("line one\nline two\n\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                                  "**Deleted**abc\nlast\n"));
    EXPECT_EQ(Controls().LogPane()->GetValue(), "Munged Selection: line 3:5 - 3:9\n");
    EXPECT_EQ(StyleOf("**Deleted**"), MyFrame::kMungedStyle);
    EXPECT_EQ(StyleOf("abc"), static_cast<int>(ColorSlot::Plain));
}
