// The subject and preamble lists: New, Edit and Delete keep the list and the
// configuration file in step, through a save and a restart.
#include "ExpectEditor.h"
#include "MessagePaneFixture.h"

#include "core/config/ConfigFile.h"
#include "dialogs/MyDialogSubjEdit.h"
#include "frame/MyFrame.h"

#include <wx/fileconf.h>

namespace {

std::vector<wxString> Strings(const wxChoice* choice) {
    std::vector<wxString> strings;
    for (const wxString& s : choice->GetStrings())
        strings.push_back(s);
    return strings;
}

std::vector<wxString> Split(const wxString& letters) {
    std::vector<wxString> strings;
    for (const wxString& s : wxSplit(letters, ' '))
        strings.push_back(s);
    return strings;
}

class ListsTest : public MessagePaneTest {
protected:
    wxWindow* SubjectButton(const wxString& label) { return Button(label, Controls().Subjects()->GetParent()); }
    wxWindow* PreambleButton(const wxString& label) { return Button(label, Controls().Preambles()->GetParent()); }

    // The list as the file on disk holds it, in its enumeration order.
    std::vector<wxString> Stored(const NamedList& list) {
        wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        std::vector<wxString> texts;
        for (const NamedListEntry& entry : ReadNamedList(file, list))
            texts.push_back(entry.text);
        return texts;
    }

    void EditSubject(int index, const wxString& shown, const wxString& typed) {
        Controls().Subjects()->SetSelection(index);
        wxTEST_DIALOG(Click(SubjectButton("Edit")), ExpectEditor<MyDialogSubjEdit>(typed, shown));
    }
};

// With more than ten entries the list used to come back reshuffled ("10"
// sorted before "2") and the stored selection then named another subject.
TEST_F(ListsTest, TwelveSubjectsKeepTheirOrderAndSelectionThroughRestarts) {
    const wxArrayString twelve = wxSplit("A B C D E F G H I J K L", ' ');
    Controls().Subjects()->Set(twelve);
    Controls().Subjects()->SetSelection(10);
    for (int restart = 1; restart <= 3; ++restart) {
        SCOPED_TRACE(restart);
        StopVantrel();
        ASSERT_TRUE(StartVantrel());
        EXPECT_EQ(Controls().Subjects()->GetStrings(), twelve);
        EXPECT_EQ(Controls().Subjects()->GetStringSelection(), "K");
        wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        for (size_t n = 0; n < twelve.size(); ++n)
            EXPECT_EQ(file.Read(wxString::Format("/Subject/%zu/Subject", n), wxString()), twelve[n]);
    }
}

TEST_F(ListsTest, TwelveSubjectsStayInStepThroughDeleteNewEditSaveAndRestart) {
    StopVantrel();
    {
        wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        WriteNamedList(file, kSubjectList, wxSplit("A B C D E F G H I J K L", ' '));
    }
    ASSERT_TRUE(StartVantrel());
    wxChoice* subjects = Controls().Subjects();
    ASSERT_EQ(Strings(subjects), Split("A B C D E F G H I J K L"));

    subjects->SetSelection(2);
    Click(SubjectButton("Delete"));
    EXPECT_EQ(Strings(subjects), Split("A B D E F G H I J K L"));
    EXPECT_EQ(subjects->GetStringSelection(), "D");

    wxTEST_DIALOG(Click(SubjectButton("New")), ExpectEditor<MyDialogSubjEdit>("M", wxString()));
    EXPECT_EQ(Strings(subjects), Split("A B D E F G H I J K L M"));  // C stays gone
    EXPECT_EQ(subjects->GetStringSelection(), "M");

    EditSubject(2, "D", "D2");
    EditSubject(11, "M", "M2");
    EXPECT_EQ(Strings(subjects), Split("A B D2 E F G H I J K L M2"));
    EXPECT_EQ(subjects->GetStringSelection(), "M2");
    EXPECT_EQ(Stored(kSubjectList), Strings(subjects));

    // A save renumbers the stored groups behind the list's back; an edit
    // still changes exactly the entry it shows.
    Frame()->SaveState();
    EditSubject(3, "E", "E2");
    EXPECT_EQ(Strings(subjects), Split("A B D2 E2 F G H I J K L M2"));
    EXPECT_EQ(Stored(kSubjectList), Strings(subjects));
    EXPECT_EQ(subjects->GetStringSelection(), "E2");

    StopVantrel();
    ASSERT_TRUE(StartVantrel());
    EXPECT_EQ(Strings(Controls().Subjects()), Split("A B D2 E2 F G H I J K L M2"));
    EXPECT_EQ(Controls().Subjects()->GetStringSelection(), "E2");
}

TEST_F(ListsTest, EditSelectsTheFirstEntryEqualIgnoringCase) {
    wxTEST_DIALOG(Click(SubjectButton("New")), ExpectEditor<MyDialogSubjEdit>("Second"));
    EXPECT_EQ(Strings(Controls().Subjects()), Split("SPAM\\ from\\ your\\ network??? Second"));
    EditSubject(1, "Second", "spam FROM your network???");
    EXPECT_EQ(Controls().Subjects()->GetSelection(), 0);
    EXPECT_EQ(Stored(kSubjectList), Strings(Controls().Subjects()));
}

TEST_F(ListsTest, PreamblesFromEmptyToEmptyWithTheDeleteSelectionRules) {
    wxChoice* preambles = Controls().Preambles();
    for (const char* text : {"one", "two", "three"}) {
        wxTEST_DIALOG(Click(PreambleButton("New")), ExpectEditor<MyDialogPreEdit>(text, wxString()));
    }
    EXPECT_EQ(Strings(preambles), Split("one two three"));

    preambles->SetSelection(1);
    wxTEST_DIALOG(Click(PreambleButton("Edit")), ExpectEditor<MyDialogPreEdit>("TWO", wxString("two")));
    EXPECT_EQ(preambles->GetStringSelection(), "TWO");

    preambles->SetSelection(2);
    Click(PreambleButton("Delete"));  // the last one: the new last is selected
    EXPECT_EQ(Strings(preambles), Split("one TWO"));
    EXPECT_EQ(preambles->GetSelection(), 1);
    preambles->SetSelection(0);
    Click(PreambleButton("Delete"));  // the entry that moves up is selected
    EXPECT_EQ(Strings(preambles), Split("TWO"));
    EXPECT_EQ(preambles->GetSelection(), 0);
    Click(PreambleButton("Delete"));
    EXPECT_TRUE(preambles->IsEmpty());
    EXPECT_EQ(preambles->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(Stored(kPreambleList).empty());
}

TEST_F(ListsTest, ALineFeedIsRefusedAndNothingIsStored) {
    const std::vector<wxString> before = Stored(kSubjectList);
    wxTEST_DIALOG(Click(SubjectButton("New")), ExpectEditor<MyDialogSubjEdit>("two\nlines"),
                  ExpectMessage(wxID_OK, "Multi-Line Sender??"));
    EXPECT_EQ(Stored(kSubjectList), before);
    EXPECT_EQ(Strings(Controls().Subjects()), before);

    wxTEST_DIALOG(Click(PreambleButton("New")), ExpectEditor<MyDialogPreEdit>("two\nlines"),
                  ExpectMessage(wxID_OK, "Multi-Line Sender??"));
    EXPECT_TRUE(Controls().Preambles()->IsEmpty());
}

// The editor only hands its line back: the abuse strings' editor touches
// no stored list.
TEST_F(ListsTest, TheEditorStoresNothingItself) {
    const std::vector<wxString> before = Stored(kSubjectList);
    MyDialogSubjEdit editor(Frame(), EditedLine::AbuseString, "abuse-desk");
    ASSERT_TRUE(editor.TransferDataToWindow());
    EXPECT_EQ(editor.GetTextBox()->GetValue(), "abuse-desk");
    ASSERT_TRUE(editor.TransferDataFromWindow());
    EXPECT_EQ(editor.GetFirstLine(), "abuse-desk");
    EXPECT_EQ(Stored(kSubjectList), before);
    EXPECT_EQ(Strings(Controls().Subjects()), before);
}

}  // namespace
