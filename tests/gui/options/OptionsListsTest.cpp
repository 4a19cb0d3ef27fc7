// The "Spam Reporter" page's abuse-string list and registry file: the list
// is edited in the dialog and reaches the program only with OK; the
// registry file must be an existing file in the configuration folder.
#include "OptionsFixture.h"

#include "message/ExpectEditor.h"

#include "app/MyApp.h"
#include "core/config/ConfigFile.h"
#include "core/prefs/Preferences.h"
#include "dialogs/MyDialogSubjEdit.h"

#include <wx/fileconf.h>
#include <wx/filename.h>

#include <unistd.h>

namespace {

wxString Lines(const wxArrayString& lines) { return wxJoin(lines, ' ', '\0'); }

wxString Lines(const wxListBox* list) { return Lines(list->GetStrings()); }

}  // namespace

class OptionsListsTest : public OptionsTest {
protected:
    // The abuse strings as the configuration file holds them.
    wxString Stored() {
        wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        return Lines(EntryTexts(ReadNamedList(file, kAbuseStringList)));
    }
};

TEST_F(OptionsListsTest, AbuseStringsAreEditedInTheDialogAndDroppedByCancel) {
    wxGetApp().SetAbuseStrings(wxSplit("abuse spam", ' '));
    using Editor = ExpectEditor<MyDialogSubjEdit>;
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      wxListBox* list = options.AbuseList();
                      EXPECT_EQ(Lines(list), "abuse spam");
                      EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
                      Click(options.AbuseAdd());  // nothing selected: at the top
                      EXPECT_EQ(Lines(list), "first abuse spam");
                      list->SetSelection(2);
                      Click(options.AbuseAdd());  // below the last line
                      EXPECT_EQ(Lines(list), "first abuse spam last");

                      list->SetSelection(0);
                      Click(options.AbuseUp());
                      list->SetSelection(3);
                      Click(options.AbuseDown());
                      EXPECT_EQ(Lines(list), "first abuse spam last");
                      list->SetSelection(1);
                      Click(options.AbuseUp());
                      EXPECT_EQ(Lines(list), "abuse first spam last");
                      EXPECT_EQ(list->GetSelection(), 0);
                      list->SetSelection(1);
                      Click(options.AbuseDown());
                      EXPECT_EQ(Lines(list), "abuse spam first last");
                      EXPECT_EQ(list->GetSelection(), 2);

                      Click(options.AbuseEdit());  // "first" becomes "FIRST"
                      Click(options.AbuseEdit());  // emptied: refused, then cancelled
                      EXPECT_EQ(Lines(list), "abuse spam FIRST last");
                      list->SetSelection(3);
                      Click(options.AbuseDelete());
                      EXPECT_EQ(Lines(list), "abuse spam FIRST");
                      return wxID_CANCEL;
                  }),
                  Editor("first", wxString()), Editor("last", wxString()), Editor("FIRST", wxString("first")),
                  Editor("", wxString("FIRST")), ExpectMessage(wxID_OK, "empty"));
    EXPECT_EQ(Lines(wxGetApp().GetAbuseStrings()), "abuse spam");
    EXPECT_EQ(Stored(), "abuse spam");

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      EXPECT_EQ(Lines(options.AbuseList()), "abuse spam");
                      options.AbuseList()->SetSelection(1);
                      Click(options.AbuseAdd());
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  Editor("abuse-desk", wxString()));
    EXPECT_EQ(Lines(wxGetApp().GetAbuseStrings()), "abuse spam abuse-desk");
    EXPECT_EQ(Stored(), "abuse spam abuse-desk");
}

TEST_F(OptionsListsTest, AnEmptyListIsAskedAboutAndNoThenCancelKeepsTheOldOne) {
    wxGetApp().SetAbuseStrings(wxSplit("abuse spam", ' '));
    const wxString question = "No 'abuse' strings have been specified for highlighting.\nAre you sure you want to quit?";
    const auto emptyList = [](OptionsProbe& options) {
        while (!options.AbuseList()->IsEmpty()) {
            options.AbuseList()->SetSelection(0);
            Click(options.AbuseDelete());
        }
    };

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      emptyList(options);
                      EXPECT_FALSE(options.PressOk()) << "No keeps the dialog open";
                      EXPECT_TRUE(options.AbuseList()->IsEmpty());
                      return wxID_CANCEL;
                  }),
                  ExpectMessage(wxID_NO, question));
    EXPECT_EQ(Lines(wxGetApp().GetAbuseStrings()), "abuse spam");
    EXPECT_EQ(Stored(), "abuse spam");

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      emptyList(options);
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectMessage(wxID_YES, question));
    EXPECT_TRUE(wxGetApp().GetAbuseStrings().empty());
    EXPECT_EQ(Stored(), "");
}

TEST_F(OptionsListsTest, TheRegistryFileMustBeAnExistingFileInTheConfigurationFolder) {
    TempDir elsewhere;
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/ipv4-copy.xml", "<registry/>"));
    ASSERT_TRUE(wxFileName::Mkdir(ConfigDir() + "/sub"));
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/sub/inner.xml", "<registry/>"));
    ASSERT_TRUE(WriteFileText(elsewhere.File("outside.xml"), "<registry/>"));
    // The same folder by another way: taken, as the system resolves it.
    ASSERT_EQ(symlink(ConfigDir().utf8_str(), elsewhere.File("link").utf8_str()), 0);
    const wxString title = "Select IANA data File";
    const wxString notHere = "The file MUST reside in the default data directory :\n" + ConfigDir();
    const wxString original = g_iniPrefs.String(IE_IANA_DATAFILE);

    // Outside the folder, then below it; cancelled at last: nothing changes.
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      Click(options.SelectIanaFile());
                      EXPECT_EQ(options.IanaFile()->GetValue(), original);
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectChooser(title, ConfigDir(), elsewhere.File("outside.xml")), ExpectMessage(wxID_OK, notHere),
                  ExpectChooser(title, elsewhere.Path(), ConfigDir() + "/sub/inner.xml"),
                  ExpectMessage(wxID_OK, notHere), ExpectChooser(title, ConfigDir() + "/sub", std::nullopt));
    EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), original);

    // A file that is not there, then one that is, reached through the link.
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      Click(options.SelectIanaFile());
                      EXPECT_EQ(options.IanaFile()->GetValue(), "ipv4-copy.xml");
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectChooser(title, ConfigDir(), ConfigDir() + "/missing.xml"),
                  ExpectMessage(wxID_OK, "You must chose an existing file!"),
                  ExpectChooser(title, ConfigDir(), elsewhere.File("link") + "/ipv4-copy.xml"));
    EXPECT_NE(original, "ipv4-copy.xml");
    EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), "ipv4-copy.xml");
}
