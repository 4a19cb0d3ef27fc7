// The configuration file as the running program treats it: the version
// question, a file without a usable version, texts kept exactly, any
// encoding, a file kept as a link or replaced by a folder, and the logs
// written through the main window.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "app/MyApp.h"
#include "core/app/Version.h"
#include "core/config/ConfigFile.h"
#include "core/config/ConfigText.h"
#include "core/config/FileOnDisk.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files and links in a folder, by name (temporary files included).
std::vector<wxString> FilesIn(const wxString& folder) {
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<wxString> names;
    for (const wxString& file : files)
        names.push_back(wxFileName(file).GetFullName());
    std::sort(names.begin(), names.end());
    return names;
}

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

// A file of garbage (no line in it a setting) gets the program's own
// notice, and no box of the toolkit's complaints before it.
TEST_F(ConfigurationTest, AFileOfGarbageGetsOnlyTheProgramsNotice) {
    wxFileName::Mkdir(ConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxString garbage;
    for (int line = 0; line < 2000; ++line)
        garbage << (line % 10 ? wxString::Format("%%PDF-1.4 stream %d endobj\n", line)
                              : wxString::Format("/Filter = FlateDecode %d\n", line));
    ASSERT_TRUE(WriteFileText(ConfigFile(), garbage));

    wxTEST_DIALOG(
        {
            ASSERT_TRUE(StartVantrel());
            YieldToEvents();
        },
        ExpectMessage(wxID_OK, "The configuration file has no version number this program can use."));
    EXPECT_NE(Frame(), nullptr);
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

// Nothing in the file is taken for an environment variable or an escape,
// however often it is read and saved: "$5" stays five dollars.
TEST_F(ConfigurationTest, TextsComeBackExactlyAsTypedThroughSavesAndRestarts) {
    setenv("VANTREL_TEST_WORD", "expanded", 1);
    const wxString texts[] = {
        "Refund of $5 for $USER",
        "${VANTREL_TEST_WORD} and $VANTREL_TEST_WORD",
        "100% sure: %PATH% and %VANTREL_TEST_WORD%",
        "C:\\Spam\\$VANTREL_TEST_WORD \\${HOME} \\\\server\\ ends in \\",
        wxString::FromUTF8("Grüße, Привет, 迷惑メール, 5 €"),
        "  two blanks each side  ",
        "\"quoted\" ; # not a comment = not a key",
    };
    wxArrayString all;
    for (const wxString& text : texts)
        all.Add(text);
    const wxString divider = " - - - - - - Begin Attached Message - - - - - ";
    const wxString label = "Desk ${VANTREL_TEST_WORD}";
    SenderProfile profile;
    profile.label = label;
    profile.smtp = texts[0];
    profile.port = "25";
    profile.fromAddress = texts[1];
    profile.fromName = texts[2];
    profile.bcc = texts[3];
    profile.organization = texts[4];
    profile.reportNumber = texts[5] + "7";

    {
        // Abuse strings reach the file only by the program's own save.
        wxFileName::Mkdir(ConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        auto file = UserFileConfig::Open(ConfigFile(), "Vantrel");
        file->Write("/PrefVersion", 3L);
        WriteNamedList(*file, kAbuseStringList, all);
    }
    ASSERT_TRUE(StartVantrel());
    FrameProbe(Frame()).Subjects()->Set(all);
    FrameProbe(Frame()).Subjects()->SetSelection(3);
    FrameProbe(Frame()).Preambles()->Set(all);
    g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING) = texts[1];
    EXPECT_EQ(g_iniPrefs.String(IE_DIVIDER_TEXT), divider);
    StoreSenderProfile(*wxGetApp().GetConfig(), profile, wxString(), true);

    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        StopVantrel();
        ASSERT_TRUE(StartVantrel());
        FrameProbe probe(Frame());
        EXPECT_EQ(probe.Subjects()->GetStrings(), all);
        EXPECT_EQ(probe.Subjects()->GetStringSelection(), texts[3]);
        EXPECT_EQ(probe.Preambles()->GetStrings(), all);
        EXPECT_EQ(g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING), texts[1]);
        EXPECT_EQ(g_iniPrefs.String(IE_DIVIDER_TEXT), divider);
        EXPECT_EQ(probe.SenderBox()->GetString(0), label);
        const SenderProfile stored = ReadSenderProfile(*wxGetApp().GetConfig(), label);
        for (const auto& [read, typed] : {std::pair{stored.smtp, profile.smtp}, {stored.fromAddress, profile.fromAddress},
                                          {stored.fromName, profile.fromName}, {stored.bcc, profile.bcc},
                                          {stored.organization, profile.organization},
                                          {stored.reportNumber, profile.reportNumber}})
            EXPECT_EQ(read, typed);
    }
    StopVantrel();
    EXPECT_EQ(EntryTexts(ReadNamedList(*UserFileConfig::Open(ConfigFile(), "Vantrel"), kAbuseStringList)), all);
}

// One stray byte of another encoding used to make the whole file Latin-1
// (and every later save with a "€" fail); a UTF-16 file was saved without
// its byte-order mark and could not be read again.
TEST_F(ConfigurationTest, AFileInAnyEncodingIsReadAndSavedAsUtf8) {
    const std::string utf8 = "PrefVersion=3\n[Subject/0]\nSubject=Gr\xC3\xBC\xC3\x9F" "e\n[AbuseString/0]\nAbuseString=abuse\n";
    const auto utf16 = [&utf8](const char* bom, const wxMBConv& conv) {
        const wxCharBuffer bytes = wxString::FromUTF8(utf8.c_str()).mb_str(conv);
        return bom + std::string(bytes.data(), bytes.length());
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a stray Latin-1 byte in a comment", "# caf\xE9\n" + utf8},
        {"UTF-16 little-endian", utf16("\xFF\xFE", wxMBConvUTF16LE())},
        {"UTF-16 big-endian", utf16("\xFE\xFF", wxMBConvUTF16BE())},
    };
    wxFileName::Mkdir(ConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString grusse = wxString::FromUTF8("Grüße"), euro = wxString::FromUTF8("Refund of 5 €");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(ReplaceFileContents(ConfigFile(), c.bytes));
        ASSERT_TRUE(StartVantrel());
        EXPECT_EQ(FrameProbe(Frame()).Subjects()->GetString(0), grusse);
        FrameProbe(Frame()).Subjects()->Append(euro);
        StopVantrel();  // an unexpected "can't save" message fails the test

        const ConfigText saved = DecodeConfigBytes(ReadFileBytes(ConfigFile()).bytes);
        EXPECT_TRUE(saved.plainUtf8);
        EXPECT_TRUE(saved.text.Contains("Subject=" + euro));
        ASSERT_TRUE(StartVantrel());
        wxChoice* subjects = FrameProbe(Frame()).Subjects();
        ASSERT_EQ(subjects->GetCount(), 2u);
        EXPECT_EQ(subjects->GetString(0), grusse);
        EXPECT_EQ(subjects->GetString(1), euro);
        StopVantrel();
    }
}

// Dotfiles kept in a repository: the link stays, its target gets the saves.
TEST_F(ConfigurationTest, AFileKeptAsALinkIsSavedThroughTheLink) {
    wxFileName::Mkdir(ConfigDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(Home().File("dotfiles"));
    const wxString target = Home().File("dotfiles/vantrel.ini");
    ASSERT_TRUE(WriteFileText(target, "PrefVersion=3\n[Subject/0]\nSubject=Mine\n[AbuseString/0]\nAbuseString=abuse\n"));
    ::chmod(target.fn_str(), 0600);
    ASSERT_EQ(::symlink("../../dotfiles/vantrel.ini", ConfigFile().fn_str()), 0);

    ASSERT_TRUE(StartVantrel());
    FrameProbe(Frame()).Subjects()->Append("Second");
    StopVantrel();

    struct stat link {}, file {};
    ASSERT_EQ(::lstat(ConfigFile().fn_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    ASSERT_EQ(::stat(target.fn_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_TRUE(ReadFileText(target).Contains("[Subject/1]\nSubject=Second\n"));
    EXPECT_EQ(FilesIn(ConfigDir()), std::vector<wxString>{"Vantrel.ini"});  // no temporary file left
    EXPECT_EQ(FilesIn(Home().File("dotfiles")), std::vector<wxString>{"vantrel.ini"});

    ASSERT_TRUE(StartVantrel());
    EXPECT_EQ(FrameProbe(Frame()).Subjects()->GetString(1), "Second");
}

TEST_F(ConfigurationTest, AFolderInPlaceOfTheFileGivesDefaultsSaysSoOnceAndIsNeverWritten) {
    wxFileName::Mkdir(ConfigFile(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    wxTEST_DIALOG(ASSERT_TRUE(StartVantrel()),
                  ExpectMessage(wxID_OK, "The configuration file " + ConfigFile() + " cannot be used: it is a folder."));
    EXPECT_EQ(FrameProbe(Frame()).Subjects()->GetString(0), "SPAM from your network???");
    EXPECT_EQ(g_iniPrefs.String(IE_LOGFILE_NAME), "VantrelLog.log");
    FrameProbe(Frame()).Subjects()->Append("Not saved");
    StopVantrel();  // no second message: an unexpected one fails the test

    EXPECT_TRUE(wxFileName::DirExists(ConfigFile()));
    EXPECT_EQ(FilesIn(ConfigDir()), std::vector<wxString>{});
}
