// The "Log" page: a log switched on without a name asks for one, the
// chooser starts in the configuration folder and keeps only the name, an
// existing file is asked about, the sizes and the Clear buttons, and the
// "Clear ..." menu items follow the logs in force.
#include "OptionsFixture.h"

#include "core/prefs/Preferences.h"

#include <wx/filename.h>

namespace {

struct LogCase {
    const char* what;
    OptionsProbe::Log (OptionsProbe::*controls)() const;
    PrefIndex wanted, name;
    const char* chooserTitle;
    const char* nameMissing;
    wxMenuItem* (FrameControls::*menuItem)() const;
    const char* fileName;
    const char* sizeLine;
};
const LogCase kLogs[] = {
    {"report log", &OptionsProbe::ReportLog, IE_LOGFILE_WANTED, IE_LOGFILE_NAME, "Select Log File",
     "You moust select a name & path for the log file!", &FrameControls::ClearLogItem, "VantrelLog.log",
     "Log file size: %d bytes"},
    {"IP log", &OptionsProbe::IpLog, IE_IPLOGFILE_WANTED, IE_IPLOGFILE_NAME, "Select IP Log File",
     "You moust select a name & path for the IP log file!", &FrameControls::ClearIpLogItem, "VantrelIpLog.log",
     "IP Log file size: %d bytes"},
};

}  // namespace

TEST_F(OptionsTest, SwitchingALogOnWithoutANameAsksForOneInTheConfigurationFolder) {
    TempDir elsewhere;
    for (const LogCase& log : kLogs) {
        SCOPED_TRACE(log.what);
        g_iniPrefs.Bool(log.wanted) = false;
        g_iniPrefs.String(log.name) = "";
        FrameProbe(Frame()).EnableLogMenuItems();
        wxMenuItem* item = (Controls().*log.menuItem)();
        const wxString chosen = wxString("chosen-") + log.fileName;

        wxTEST_DIALOG(
            OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                const OptionsProbe::Log controls = (options.*log.controls)();
                EXPECT_FALSE(controls.name->IsEnabled());
                OptionsProbe::Tick(controls.check, true);  // the chooser, cancelled
                EXPECT_TRUE(controls.name->IsEnabled());
                EXPECT_TRUE(controls.name->IsEmpty());
                EXPECT_FALSE(options.PressOk());

                OptionsProbe::Tick(controls.check, false);
                EXPECT_FALSE(controls.name->IsEnabled());
                OptionsProbe::Tick(controls.check, true);  // the chooser, a file in another folder
                EXPECT_EQ(controls.name->GetValue(), chosen);

                // A name with a folder in it would put the log elsewhere.
                controls.name->ChangeValue("../" + chosen);
                EXPECT_FALSE(options.PressOk());
                controls.name->ChangeValue(chosen);
                EXPECT_TRUE(options.PressOk());
                return wxID_OK;
            }),
            ExpectChooser(log.chooserTitle, ConfigDir(), std::nullopt), ExpectMessage(wxID_OK, log.nameMissing),
            ExpectChooser(log.chooserTitle, ConfigDir(), elsewhere.File(chosen)),
            ExpectMessage(wxID_OK, "is not a file name"));

        EXPECT_TRUE(g_iniPrefs.Bool(log.wanted));
        EXPECT_EQ(g_iniPrefs.String(log.name), chosen);
        // The log lives in the configuration folder; the other folder is left alone.
        EXPECT_TRUE(wxFileName::FileExists(ConfigDir() + "/" + chosen));
        EXPECT_FALSE(wxFileName::Exists(elsewhere.File(chosen)));
        EXPECT_TRUE(item->IsEnabled());
    }
}

// The log lives in the configuration folder: a file of the chosen name
// there is asked about. Yes makes it empty, No keeps it for the log to go on
// at its end, Cancel keeps the name there was. A file of that name in the
// folder the chooser went to is never touched.
TEST_F(OptionsTest, AnExistingFileIsAskedAboutYesNoOrCancel) {
    TempDir elsewhere;
    ASSERT_TRUE(WriteFileText(elsewhere.File("old.log"), "someone else's"));
    const wxString kept = ConfigDir() + "/old.log";
    ASSERT_TRUE(WriteFileText(kept, "earlier reports\n"));
    const wxString question = "A file with this name already exist.\n\nOverwrite the file?";
    const wxString title = "Select Log File";
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = true;
    g_iniPrefs.String(IE_LOGFILE_NAME) = "VantrelLog.log";

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      const OptionsProbe::Log log = options.ReportLog();
                      Click(log.select);  // Cancel: the name stays
                      EXPECT_EQ(log.name->GetValue(), "VantrelLog.log");
                      EXPECT_EQ(ReadFileText(kept), "earlier reports\n");
                      Click(log.select);  // No: the name is taken, the file kept
                      EXPECT_EQ(log.name->GetValue(), "old.log");
                      EXPECT_EQ(ReadFileText(kept), "earlier reports\n");
                      EXPECT_EQ(log.size->GetLabel(), "Log file size: 16 bytes");
                      Click(log.select);  // Yes: the file is made empty
                      EXPECT_EQ(log.name->GetValue(), "old.log");
                      EXPECT_EQ(ReadFileText(kept), "");
                      EXPECT_EQ(log.size->GetLabel(), "Log file size: 0 bytes");
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectChooser(title, ConfigDir(), elsewhere.File("old.log")), ExpectMessage(wxID_CANCEL, question),
                  ExpectChooser(title, ConfigDir(), ConfigDir() + "/old.log"), ExpectMessage(wxID_NO, question),
                  ExpectChooser(title, ConfigDir(), elsewhere.File("old.log")), ExpectMessage(wxID_YES, question));

    EXPECT_EQ(g_iniPrefs.String(IE_LOGFILE_NAME), "old.log");
    EXPECT_EQ(ReadFileText(elsewhere.File("old.log")), "someone else's");
}

// The chooser offers the name the log has in the dialog, and ".log" is
// added only to a name without an extension of its own.
TEST_F(OptionsTest, TheChooserOffersTheNameInForceAndAddsLogOnlyWithoutAnExtension) {
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = true;
    g_iniPrefs.String(IE_LOGFILE_NAME) = "reports.log";
    const wxString title = "Select Log File";

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      const OptionsProbe::Log log = options.ReportLog();
                      Click(log.select);
                      EXPECT_EQ(log.name->GetValue(), "mine.log");
                      Click(log.select);
                      EXPECT_EQ(log.name->GetValue(), "notes.txt");
                      Click(log.select);
                      EXPECT_EQ(log.name->GetValue(), "again.log");
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectChooser(title, ConfigDir(), ConfigDir() + "/mine", wxString("reports.log")),
                  ExpectChooser(title, ConfigDir(), ConfigDir() + "/notes.txt", wxString("mine.log")),
                  ExpectChooser(title, ConfigDir(), ConfigDir() + "/again.log", wxString("notes.txt")));

    EXPECT_EQ(g_iniPrefs.String(IE_LOGFILE_NAME), "again.log");
    for (const char* made : {"mine.log", "notes.txt", "again.log"})
        EXPECT_TRUE(wxFileName::FileExists(ConfigDir() + "/" + made)) << made;
    EXPECT_FALSE(wxFileName::Exists(ConfigDir() + "/mine"));
}

TEST_F(OptionsTest, SizesAndClearButtonsActAtOnceOnEitherLog) {
    for (const LogCase& log : kLogs) {
        SCOPED_TRACE(log.what);
        g_iniPrefs.Bool(log.wanted) = true;
        g_iniPrefs.String(log.name) = log.fileName;
        const wxString path = ConfigDir() + "/" + log.fileName;
        ASSERT_TRUE(WriteFileText(path, "twelve bytes"));
        const wxString question = wxString("Are you sure you want' to clear the\nlog file ") + log.fileName;

        wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                          const OptionsProbe::Log controls = (options.*log.controls)();
                          EXPECT_EQ(controls.size->GetLabel(), wxString::Format(log.sizeLine, 12));
                          Click(controls.clear);  // No
                          EXPECT_EQ(ReadFileText(path), "twelve bytes");
                          Click(controls.clear);  // Yes
                          EXPECT_EQ(ReadFileText(path), "");
                          EXPECT_EQ(controls.size->GetLabel(), wxString::Format(log.sizeLine, 0));
                          return wxID_CANCEL;
                      }),
                      ExpectMessage(wxID_NO, question), ExpectMessage(wxID_YES, question));
        EXPECT_TRUE(wxFileName::FileExists(path));
        EXPECT_EQ(ReadFileText(path), "") << "not undone by Cancel";

        // Without a file the size line keeps its label.
        ASSERT_TRUE(wxRemoveFile(path));
        wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                          const wxString label = (options.*log.controls)().size->GetLabel();
                          EXPECT_TRUE(label.StartsWith("Size of ")) << label;
                          return wxID_CANCEL;
                      }));
    }
}

TEST_F(OptionsTest, TheIpLogSwitchTakesTheCsvBoxAlongAndCancelPutsTheMenuBack) {
    g_iniPrefs.Bool(IE_IPLOGFILE_WANTED) = true;
    g_iniPrefs.Bool(IE_IPLOGFILE_CSV) = false;
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = false;
    FrameProbe(Frame()).EnableLogMenuItems();

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      EXPECT_FALSE(options.Csv()->GetValue());
                      EXPECT_TRUE(options.Csv()->IsEnabled());
                      OptionsProbe::Tick(options.IpLog().check, false);
                      EXPECT_FALSE(options.Csv()->IsEnabled());
                      OptionsProbe::Tick(options.IpLog().check, true);
                      EXPECT_TRUE(options.Csv()->IsEnabled());
                      EXPECT_FALSE(options.Csv()->GetValue());
                      OptionsProbe::Tick(options.Csv(), true);
                      EXPECT_TRUE(options.Copy().Bool(IE_IPLOGFILE_CSV));

                      OptionsProbe::Tick(options.IpLog().check, false);
                      OptionsProbe::Tick(options.ReportLog().check, true);
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(g_iniPrefs.Bool(IE_IPLOGFILE_CSV));
    // The items follow the logs in force once the dialog is gone.
    EXPECT_TRUE(Controls().ClearIpLogItem()->IsEnabled());
    EXPECT_FALSE(Controls().ClearLogItem()->IsEnabled());
}
