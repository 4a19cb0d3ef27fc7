// "Clear Log file" and "Clear IP Log file", help without a help book, and
// the About box.
#include "message/MessagePaneFixture.h"

#include "gui/ShippedFiles.h"
#include "core/app/Version.h"
#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// Expects a message box, answers OK and keeps its caption and text.
class KeepMessage : public wxExpectModalBase<wxMessageDialog, KeepMessage> {
public:
    // The caller's strings are kept by reference, so they must outlive the expectation. Each test
    // declares them before its wxTEST_DIALOG and reads them after it.
    KeepMessage(wxString& caption, wxString& text) : m_caption(caption), m_text(text) {}

protected:
    // Const, yet able to fill in the caller's strings, because the members are references and
    // constness does not reach what they refer to.
    int OnInvoked(wxMessageDialog* dialog) const override {
        m_caption = dialog->GetCaption();
        m_text = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString& m_caption;
    wxString& m_text;
};

}  // namespace

using LogsHelpAboutTest = MessagePaneTest;

TEST_F(LogsHelpAboutTest, EitherLogIsEmptiedFromTheMenuAfterYes) {
    const struct {
        const char* what;
        int menuId;
        PrefIndex name;
    } logs[] = {
        {"report log", ID_CLEAR_LOG, IE_LOGFILE_NAME},
        {"IP log", ID_CLEAR_IP_LOG, IE_IPLOGFILE_NAME},
    };
    for (const auto& log : logs) {
        SCOPED_TRACE(log.what);
        // Only a bare name goes into the preference. The file emptied below lies in the
        // configuration folder, so that is where the name has to be resolved.
        g_iniPrefs.String(log.name) = "kept.log";
        const wxString path = ConfigDir() + "/kept.log";
        ASSERT_TRUE(WriteFileText(path, "a line\r\n"));
        const wxString question = "Are you sure you want' to clear the\nlog file kept.log";

        // No comes before Yes, since the check that the text survives needs a file not yet
        // emptied.
        wxTEST_DIALOG(RunMenuCommand(log.menuId), ExpectMessage(wxID_NO, question));
        EXPECT_EQ(ReadFileText(path), "a line\r\n");
        wxTEST_DIALOG(RunMenuCommand(log.menuId), ExpectMessage(wxID_YES, question));
        EXPECT_TRUE(wxFileName::FileExists(path));
        EXPECT_EQ(ReadFileText(path), "");

        // A missing file is asked about and stays missing.
        ASSERT_TRUE(wxRemoveFile(path));
        wxTEST_DIALOG(RunMenuCommand(log.menuId), ExpectMessage(wxID_YES, question));
        EXPECT_FALSE(wxFileName::Exists(path));
        // Without a name there is nothing to ask.
        g_iniPrefs.String(log.name) = "";
        // Run outside wxTEST_DIALOG because no box is expected here.
        RunMenuCommand(log.menuId);
    }
}

TEST_F(LogsHelpAboutTest, HelpWithoutABookSaysWhereItWasLookedFor) {
    // As when no book was found at start-up.
    wxTEST_DIALOG(Probe().SetUpHelp(wxString()), ExpectMessage(wxID_OK, "VantrelHelp.htb was not found!"));
    wxString caption, text;
    wxTEST_DIALOG(RunMenuCommand(wxID_HELP), KeepMessage(caption, text));
    EXPECT_EQ(caption, "Notice");
    EXPECT_TRUE(text.StartsWith("The help is not installed: VantrelHelp.htb was looked for in\n")) << text;
    // The leading newline ties each folder to the start of a line, so a path that merely contains
    // it further along does not count.
    for (const wxString& folder : ShippedFileFolders())
        EXPECT_TRUE(text.Contains("\n" + folder)) << text;
    EXPECT_TRUE(text.Contains("\n" + ConfigDir())) << text;
    EXPECT_EQ(Probe().Help().GetFrame(), nullptr) << "no empty help window";
}

TEST_F(LogsHelpAboutTest, TheAboutBoxNamesThisBuild) {
    wxString caption, text;
    wxTEST_DIALOG(RunMenuCommand(wxID_ABOUT), KeepMessage(caption, text));
    EXPECT_EQ(caption, "About Vantrel");
    // The zero escape character turns off wxSplit's backslash handling, so the text is cut at
    // every newline and otherwise left unchanged.
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    // An assertion, not an expectation: the fixed indexes and size() - 2 below would run past a
    // shorter array.
    ASSERT_GE(lines.size(), 6u) << text;
    EXPECT_EQ(lines[0], "          Vantrel - a wxWidgets-based SPAM Reporter");
    // Matches takes * and ? as wildcards: the date may be anything that ends in a comma, a space
    // and a four-character year starting with 2. The next check pins the exact date.
    EXPECT_TRUE(wxString(lines[1]).Matches(wxString::Format("          Version %d.%d - Build: %d - on *, 2???",
                                                            g_versionMajor, g_versionMinor, g_versionBuild)))
        << lines[1];
    EXPECT_TRUE(lines[1].EndsWith(LongBuildDateText())) << lines[1];
    // The version comes from the library loaded at run time, not from the headers this test was
    // compiled with.
    const wxVersionInfo toolkit = wxGetLibraryVersionInfo();
    EXPECT_EQ(lines[2], wxString::Format("               linked with wxWidgets %d.%d.%d", toolkit.GetMajor(),
                                         toolkit.GetMinor(), toolkit.GetMicro()));
    EXPECT_TRUE(text.Contains("\n               using shared wxWidgets Libs\n")) << "the toolkit is linked shared";
    EXPECT_FALSE(text.Contains("static"));
    // Holds both ways: with VANTREL_DEBUG_BUILD at 0 the words must appear, with 1 they must be
    // absent.
    EXPECT_EQ(text.Contains("Release version"), !VANTREL_DEBUG_BUILD) << text;
    // The last two lines are counted from the end, so the number of lines before them does not
    // matter.
    EXPECT_EQ(lines.back(), ConfigDir());
    EXPECT_EQ(lines[lines.size() - 2], "                           Config files in:");
}
