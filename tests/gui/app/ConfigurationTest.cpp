// The configuration file as the running program treats it: the version
// question, a file without a usable version, and the logs written through
// the main window.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "app/Vantrel.h"
#include "core/app/Version.h"
#include "core/prefs/Preferences.h"

#include <wx/fileconf.h>
#include <wx/filename.h>

namespace {

const char* const kOldFile =
    "PrefVersion=2\n[LogFile]\nName=mine.log\n[Subject/0]\nSubject=My own subject\n[Sender/work]\nSMTP=smtp.example.org\n"
    "[AbuseString/0]\nAbuseString=abuse\n";

}  // namespace

using ConfigurationTest = VantrelGuiTest;

TEST_F(ConfigurationTest, AnOldVersionIsKeptOnNoAndAskedAgainNextTime) {
    wxFileName::Mkdir(ConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(WriteFileText(ConfigFile(), kOldFile));

    wxTEST_DIALOG(ASSERT_TRUE(StartVantrel()),
                  ExpectMessage(wxID_NO, "The configuration file version is incompatible\n"
                                         "with the current application.\nOK to overwrite?"));
    FrameProbe probe(Frame());
    EXPECT_EQ(probe.Subjects()->GetString(0), "My own subject");
    EXPECT_EQ(probe.SenderBox()->GetString(0), "work");
    EXPECT_EQ(g_iniPrefs.String(IE_LOGFILE_NAME), "mine.log");
    StopVantrel();

    wxTEST_DIALOG(ASSERT_TRUE(StartVantrel()), ExpectMessage(wxID_YES, "OK to overwrite?"));
    FrameProbe fresh(Frame());
    EXPECT_EQ(fresh.Subjects()->GetString(0), "SPAM from your network???");
    EXPECT_EQ(fresh.SenderBox()->GetCount(), 0u);
    EXPECT_EQ(g_iniPrefs.String(IE_LOGFILE_NAME), "VantrelLog.log");
    StopVantrel();

    wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(file.ReadLong("/PrefVersion", 0), 3);
}

TEST_F(ConfigurationTest, AFileWithoutAUsableVersionKeepsTheUsersDataAndSaysSoOnce) {
    wxFileName::Mkdir(ConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(WriteFileText(ConfigFile(), wxString(kOldFile).Mid(strlen("PrefVersion=2\n"))));

    wxTEST_DIALOG(ASSERT_TRUE(StartVantrel()), ExpectMessage(wxID_OK, "Your settings and lists were kept"));
    FrameProbe probe(Frame());
    EXPECT_EQ(probe.Subjects()->GetString(0), "My own subject");
    EXPECT_EQ(probe.SenderBox()->GetString(0), "work");
    EXPECT_EQ(g_iniPrefs.String(IE_LOGFILE_NAME), "mine.log");
    EXPECT_EQ(g_iniPrefs.String(IE_IPLOGFILE_NAME), "VantrelIpLog.log");
    StopVantrel();

    ASSERT_TRUE(StartVantrel());  // no message the second time
    EXPECT_EQ(FrameProbe(Frame()).Subjects()->GetString(0), "My own subject");
}

TEST_F(ConfigurationTest, StartAndExitBannersGoToTheReportLog) {
    ASSERT_TRUE(StartVantrel());
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = true;
    StopVantrel();

    ASSERT_TRUE(StartVantrel());
    EXPECT_TRUE(g_iniPrefs.Bool(IE_LOGFILE_WANTED));
    EXPECT_TRUE(FrameProbe(Frame()).ClearLogItem()->IsEnabled());
    StopVantrel();
    const wxString log = ReadFileText(ConfigDir() + "/VantrelLog.log");
    // The first run's exit, then a whole second run.
    EXPECT_TRUE(log.StartsWith("\r\n>>>>>>>>>>>>>>>> Exiting: ")) << log;
    EXPECT_TRUE(log.Contains(wxString::Format("\r\n<<<<<<<<<<<<<<<< Starting Vantrel: %d.%d Build %d\r\n\r\n"
                                            ">>>>>>>>>>>>>>>> Exiting: ",
                                            g_versionMajor, g_versionMinor, g_versionBuild)))
        << log;
}

TEST_F(ConfigurationTest, AnUnwritableReportLogIsReportedAndSwitchedOff) {
    ASSERT_TRUE(StartVantrel());
    StopVantrel();
    {
        // Edited into the file by hand.
        wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        file.Write("/LogFile/Wanted", true);
        file.Write("/LogFile/Name", "../outside.log");
    }

    wxTEST_DIALOG(ASSERT_TRUE(StartVantrel()), ExpectMessage(wxID_OK, "Can't find log file: "));
    EXPECT_FALSE(g_iniPrefs.Bool(IE_LOGFILE_WANTED));
    EXPECT_FALSE(FrameProbe(Frame()).ClearLogItem()->IsEnabled());
    EXPECT_FALSE(wxFileName::FileExists(ConfigDir() + "/../outside.log"));

    // The IP log tells the user the same way, with its own words.
    g_iniPrefs.Bool(IE_IPLOGFILE_WANTED) = true;
    g_iniPrefs.String(IE_IPLOGFILE_NAME) = "sub/ip.log";
    wxTEST_DIALOG(Frame()->WriteIpLog("line"), ExpectMessage(wxID_OK, "Can't find IP log file: "));
    g_iniPrefs.String(IE_IPLOGFILE_NAME) = "ip.log";
    Frame()->WriteIpLog("line one");
    Frame()->WriteIpLog("line two");
    EXPECT_EQ(ReadFileText(ConfigDir() + "/ip.log"), "line one\r\nline two\r\n");
}

TEST_F(ConfigurationTest, AReportLogThatIsAFolderIsSwitchedOffAfterOneMessage) {
    ASSERT_TRUE(StartVantrel());
    StopVantrel();
    {
        wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        file.Write("/LogFile/Wanted", true);
    }
    ASSERT_TRUE(wxFileName::Mkdir(ConfigDir() + "/VantrelLog.log"));

    wxTEST_DIALOG(ASSERT_TRUE(StartVantrel()), ExpectMessage(wxID_OK, "Can't find log file: "));
    EXPECT_FALSE(g_iniPrefs.Bool(IE_LOGFILE_WANTED));
    EXPECT_FALSE(FrameProbe(Frame()).ClearLogItem()->IsEnabled());
    // Told once: the lines that follow are not written, and nobody asks again.
    Frame()->WriteLog("SMTP: mail.example.net\r\n", MyFrame::LOG_TO_FILE | MyFrame::LOG_TO_PANE);
    StopVantrel();
    wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_FALSE(file.ReadBool("/LogFile/Wanted", true));
}

TEST_F(ConfigurationTest, WriteLogHonoursItsDestinationsAndSwitches) {
    ASSERT_TRUE(StartVantrel());
    FrameProbe probe(Frame());
    const wxString paneBefore = probe.LogPane()->GetValue();
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = true;
    g_iniPrefs.Bool(IE_DISPLAY_SMTP_MESSAGES) = false;
    Frame()->WriteLog("to both", MyFrame::LOG_TO_FILE | MyFrame::LOG_TO_PANE);
    EXPECT_EQ(probe.LogPane()->GetValue(), paneBefore);

    g_iniPrefs.Bool(IE_DISPLAY_SMTP_MESSAGES) = true;
    Frame()->WriteLog("pane only", MyFrame::LOG_TO_PANE);
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = false;
    Frame()->WriteLog("not in the file", MyFrame::LOG_TO_FILE);
    EXPECT_EQ(probe.LogPane()->GetValue(), paneBefore + "pane only\n");
    EXPECT_EQ(ReadFileText(ConfigDir() + "/VantrelLog.log"), "to both");
}
