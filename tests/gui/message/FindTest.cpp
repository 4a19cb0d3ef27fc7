// "Find" and "Find & Replace": the modeless dialogs and the search they run.
#include "MessagePaneFixture.h"

#include "ChildWindow.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"

#include <wx/checkbox.h>
#include <wx/fdrepdlg.h>

namespace {

wxFindReplaceDialog* OpenDialog(const wxString& title) {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(window))
            if (dialog->IsShown() && dialog->GetTitle() == title && !dialog->IsBeingDeleted())
                return dialog;
    return nullptr;
}

class FindTest : public MessagePaneTest {
protected:
    // Types the text into the dialog and presses its "Find" button.
    void Search(wxFindReplaceDialog* dialog, const wxString& text) {
        ChildOf<wxTextCtrl>(dialog)->SetValue(text);
        Click(dialog->FindWindow(wxID_FIND));
    }
    wxCheckBox* MatchCase(wxFindReplaceDialog* dialog) {
        return ChildOf<wxCheckBox>(dialog, [](wxCheckBox* box) { return box->GetLabel() == "Match case"; });
    }
    // The pane's selection as character positions.
    std::pair<int, int> Selection() {
        wxStyledTextCtrl* pane = Controls().Message();
        return {pane->CountCharacters(0, pane->GetSelectionStart()), pane->CountCharacters(0, pane->GetSelectionEnd())};
    }
    int FindReplaceId() {
        for (wxMenuItem* item : Frame()->GetMenuBar()->GetMenu(0)->GetMenuItems())
            if (item->GetHelp() == "Find and replace a string in the Message field")
                return item->GetId();
        return wxID_NONE;
    }
};

TEST_F(FindTest, FindNextWalksThroughTheHitsAndWrapsAround) {
    Frame()->ShowMessage(wxString::FromUTF8("x\xc3\xa4""abc \xe2\x82\xac""abc"));
    Controls().Message()->SetInsertionPoint(0);
    RunMenuCommand(ID_FIND);
    wxFindReplaceDialog* dialog = OpenDialog("Find dialog");
    ASSERT_TRUE(dialog);

    Search(dialog, "abc");
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    Search(dialog, "abc");
    EXPECT_EQ(Selection(), std::make_pair(7, 10));
    Search(dialog, "abc");
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    EXPECT_EQ(Selected(), "abc");

    Search(dialog, "ABC");  // case-sensitive: nothing, the selection stays
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    MatchCase(dialog)->SetValue(true);  // flags other than "down": no search
    Search(dialog, "abc");
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
}

TEST_F(FindTest, TheMenuCommandClosesItsOpenDialogAndReopensWithTheLastText) {
    Frame()->ShowMessage("abc abc");
    RunMenuCommand(ID_FIND);
    wxFindReplaceDialog* dialog = OpenDialog("Find dialog");
    ASSERT_TRUE(dialog);
    MatchCase(dialog)->SetValue(true);
    Search(dialog, "bc");

    RunMenuCommand(ID_FIND);
    YieldToEvents();
    EXPECT_FALSE(OpenDialog("Find dialog"));

    RunMenuCommand(ID_FIND);
    dialog = OpenDialog("Find dialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ChildOf<wxTextCtrl>(dialog)->GetValue(), "bc");
    EXPECT_FALSE(MatchCase(dialog)->GetValue());
}

TEST_F(FindTest, FindAndReplaceDialogsWorkSideBySide) {
    Frame()->ShowMessage("one two one");
    RunMenuCommand(ID_FIND);
    RunMenuCommand(FindReplaceId());
    wxFindReplaceDialog* find = OpenDialog("Find dialog");
    wxFindReplaceDialog* replace = OpenDialog("Find and replace dialog");
    ASSERT_TRUE(find && replace);

    Click(replace->FindWindow(wxID_CANCEL));  // its close event
    YieldToEvents();
    EXPECT_FALSE(OpenDialog("Find and replace dialog"));
    Search(find, "one");
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    EXPECT_EQ(Controls().Message()->GetText(), "one two one");

    RunMenuCommand(FindReplaceId());  // forgotten on close: opens a new one
    EXPECT_TRUE(OpenDialog("Find and replace dialog"));
}

}  // namespace
