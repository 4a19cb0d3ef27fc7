// The program's start and exit as a user meets them: first run, restart,
// the single-instance guard and the command line.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "app/MyApp.h"
#include "core/app/Version.h"
#include "core/prefs/Preferences.h"
#include "support/FileSizeLimit.h"
#include "support/Spawn.h"

#include <wx/fileconf.h>
#include <wx/html/helpfrm.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Bold and red (as dark or light a red as the theme's button needs).
bool IsEmphasised(wxWindow* control) {
    const wxColour colour = control->GetForegroundColour();
    return control->GetFont().GetWeight() == wxFONTWEIGHT_BOLD &&
           colour.Red() > 2 * std::max(colour.Green(), colour.Blue());
}

// A message box that stands over the given window.
class ExpectMessageOver : public wxExpectModalBase<wxMessageDialog, ExpectMessageOver> {
public:
    ExpectMessageOver(wxWindow* parent, const wxString& mustContain) : m_parent(parent), m_mustContain(mustContain) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetParent(), m_parent);
        EXPECT_TRUE(dialog->GetMessage().Contains(m_mustContain)) << dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxWindow* m_parent;
    wxString m_mustContain;
};

}  // namespace

using StartupTest = VantrelGuiTest;

TEST_F(StartupTest, FirstStartWritesDefaultsAndOpensSmallAtItsPlace) {
    ASSERT_TRUE(StartVantrel());
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_TRUE(wxFileName::FileExists(ConfigFile()));

    wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(file.ReadLong("/PrefVersion", 0), 3);
    EXPECT_EQ(file.Read("/IANA/URL", wxString()).substr(0, 8), "https://");
    EXPECT_EQ(file.Read("/Subject/0/Subject", wxString()), "SPAM from your network???");
    EXPECT_FALSE(file.HasGroup("/Sender"));

    EXPECT_EQ(Frame()->GetPosition(), wxPoint(10, 20));
    EXPECT_EQ(Frame()->GetSize(), wxSize(400, 500));
    EXPECT_EQ(Frame()->GetTitle(), wxString::Format("Vantrel - Version %d.%d - Build: %d", g_versionMajor,
                                                   g_versionMinor, g_versionBuild));
    // The log pane shows the start line; the report log is off on a first run.
    EXPECT_TRUE(FrameProbe(Frame()).LogPane()->GetValue().Contains("Started: "));
    EXPECT_FALSE(wxFileName::FileExists(ConfigDir() + "/VantrelLog.log"));
}

TEST_F(StartupTest, GeometryAndSelectionsSurviveARestart) {
    ASSERT_TRUE(StartVantrel());
    StopVantrel();
    {
        wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        for (const char* label : {"work", "home", "club"})
            file.Write(wxString::Format("/Sender/%s/FromAddress", label), wxString(label) + "@example.org");
        file.Write("/Subject/1/Subject", "Second subject");
        file.Write("/Preamble/0/Preamble", "First preamble");
        file.Write("/Preamble/1/Preamble", "Second preamble");
    }

    ASSERT_TRUE(StartVantrel());
    FrameProbe probe(Frame());
    probe.SenderBox()->SetStringSelection("work");
    probe.Subjects()->SetSelection(1);
    probe.Preambles()->SetSelection(0);
    probe.Place().Open({30, 40, 640, 700});
    YieldToEvents();
    const wxRect before = Frame()->GetRect();
    StopVantrel();

    ASSERT_TRUE(StartVantrel());
    FrameProbe again(Frame());
    EXPECT_EQ(again.SenderBox()->GetStringSelection(), "work");
    EXPECT_EQ(again.Subjects()->GetStringSelection(), "Second subject");
    EXPECT_EQ(again.Preambles()->GetStringSelection(), "First preamble");
    EXPECT_EQ(Frame()->GetRect(), before);
    // The restored sender's address shows on the first idle cycle.
    EXPECT_TRUE(WaitFor([&] { return again.SenderAddress()->GetLabel() == "<work@example.org>"; }));
}

TEST_F(StartupTest, PasteIsTheHighlightedStepAfterStart) {
    ASSERT_TRUE(StartVantrel());
    FrameProbe probe(Frame());
    ASSERT_TRUE(WaitFor([&] { return IsEmphasised(probe.PasteMessageButton()); }));
    EXPECT_FALSE(IsEmphasised(probe.SendButton()));

    Frame()->SetNextStep(NextStep::Send);
    ASSERT_TRUE(WaitFor([&] { return IsEmphasised(probe.SendButton()); }));
    EXPECT_FALSE(IsEmphasised(probe.PasteMessageButton()));
    EXPECT_EQ(probe.PasteMessageButton()->GetForegroundColour(),
              wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
}

TEST_F(StartupTest, VersionSwitchShowsTheVersionAndEndsWithoutAWindow) {
    bool running = true;
    wxTEST_DIALOG(running = StartVantrel({"-v"}),
                  ExpectMessage(wxID_OK, wxString::Format("Vantrel, 2007 Version %d.%d - Build: %d, ", g_versionMajor,
                                                           g_versionMinor, g_versionBuild)));
    EXPECT_FALSE(running);
    EXPECT_EQ(Frame(), nullptr);
    // The folder is made before the command line is read; the file is not.
    EXPECT_TRUE(wxFileName::DirExists(ConfigDir()));
    EXPECT_FALSE(wxFileName::FileExists(ConfigFile()));
}

TEST_F(StartupTest, HelpAndUnknownSwitchesPrintTheUsageAndEnd) {
    for (const char* arg : {"-h", "-?", "--bogus"}) {
        SCOPED_TRACE(arg);
        testing::internal::CaptureStderr();
        const bool running = StartVantrel({arg});
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(running);
        EXPECT_EQ(Frame(), nullptr);
        EXPECT_NE(printed.find("displays help on the command line parameters"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("Unknown"), std::string::npos) << "the parser's own complaint: " << printed;
    }
}

// What "-v" and "-h" ask for is answered whether or not there is a desktop
// to show a window on: without one on standard output. The program then
// ends with 0, and with 2 for a switch it does not know.
TEST_F(StartupTest, VersionAndUsageAreAnsweredWithOrWithoutADisplay) {
    // The desktop libraries keep allocations for the life of the process: no
    // leak report may change how the program ends.
    const std::string noLeakReport = "ASAN_OPTIONS=detect_leaks=0";
    const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "GDK_BACKEND=x11", noLeakReport};
    const struct {
        const char* name;
        const char* arg;
        std::vector<std::string> environment;
        const char* printed;  // on standard output
        int status;
    } cases[] = {
        {"version without a display", "-v", noDisplay, "Vantrel, 2007 Version", 0},
        {"usage without a display", "-h", noDisplay, "displays help on the command line parameters", 0},
        {"an unknown switch without a display", "--bogus", noDisplay, "displays help on the command line", 2},
        {"usage with a display", "-h", {noLeakReport}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString printed = Home().File("printed.txt");
        const pid_t child = SpawnProgram(VANTREL_PROGRAM, {c.arg}, c.environment, {}, printed.utf8_string());
        ASSERT_NE(child, -1);
        const std::optional<int> status = WaitForProgramEnd(child, std::chrono::seconds(30));
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), c.status);
        EXPECT_TRUE(ReadFileText(printed).Contains(c.printed)) << ReadFileText(printed);
    }
}

TEST_F(StartupTest, IgnoredOptionsStartNormally) {
    ASSERT_TRUE(StartVantrel({"-d", "3", "-s"}));
    EXPECT_NE(Frame(), nullptr);
}

TEST_F(StartupTest, ASecondStartForTheSameUserIsRefused) {
    // The first copy is the real program in a process of its own.
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        execl(VANTREL_PROGRAM, VANTREL_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    const wxString lock = RuntimeDir() + wxString::Format("/Vantrel-%s", wxGetUserId());
    const bool locked = WaitFor([&] { return wxFileName::FileExists(lock); }, std::chrono::seconds(20));

    bool running = true;
    if (locked)
        wxTEST_DIALOG(running = StartVantrel(),
                      ExpectMessage(wxID_OK, "Another program instance is already running, aborting."));
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);

    ASSERT_TRUE(locked) << "the first copy never took its lock";
    EXPECT_FALSE(running);
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(StartupTest, DesktopSessionEndGathersTheStateOnce) {
    ASSERT_TRUE(StartVantrel());
    FrameProbe probe(Frame());
    probe.Subjects()->Append("Added before logout");
    probe.Subjects()->SetSelection(1);

    wxCloseEvent query(wxEVT_QUERY_END_SESSION);
    wxCloseEvent end(wxEVT_END_SESSION);
    wxTheApp->ProcessEvent(query);
    wxTheApp->ProcessEvent(end);
    EXPECT_FALSE(query.GetVeto());
    EXPECT_TRUE(wxGetApp().IsSessionEnding());
    EXPECT_NE(Frame(), nullptr) << "the window stays until the toolkit closes it";
    // The lists are written and flushed at once.
    EXPECT_TRUE(ReadFileText(ConfigFile()).Contains("Subject=Added before logout"));
    EXPECT_EQ(g_iniPrefs.Long(IE_LAST_SUBJECT), 1);

    // Closing afterwards does not gather the state a second time.
    probe.Subjects()->SetSelection(0);
    StopVantrel();
    wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(file.ReadLong("/LastSubject/Last", -5), 1);
}

TEST_F(StartupTest, HelpOpensTheBookAtItsContents) {
    ASSERT_TRUE(StartVantrel());
    wxCommandEvent help(wxEVT_MENU, wxID_HELP);
    Frame()->GetEventHandler()->ProcessEvent(help);
    wxHtmlHelpFrame* window = FrameProbe(Frame()).Help().GetFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitFor([&] { return window->IsShown(); }));
    EXPECT_TRUE(window->GetTitle().Contains("Vantrel Help")) << window->GetTitle();
}

// The end's work (the exit banner, the stored state) is done on closing,
// while the main window stands: a log that takes no byte is told in a box
// over the window, not by a parentless box as the window is destroyed.
TEST_F(StartupTest, ClosingWritesTheEndWhileTheWindowStands) {
    ASSERT_TRUE(StartVantrel());
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = true;
    g_iniPrefs.String(IE_LOGFILE_NAME) = "full.log";
    // A regular log file that may grow no more; the configuration file, far
    // smaller, is still written.
    constexpr size_t kFull = 64 * 1024;
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/full.log", wxString('x', kFull)));
    MyFrame* frame = Frame();
    FrameProbe(frame).Place().Open({frame->GetPosition().x, frame->GetPosition().y, 640, 600});

    const FileSizeLimit limit(kFull);
    ASSERT_TRUE(limit.InForce());
    wxTEST_DIALOG(frame->Close(true), ExpectMessageOver(frame, "Can't write to log file: "));
    EXPECT_EQ(g_iniPrefs.Long(IE_MAINFRAME_W), 640);  // the state is gathered on closing
    YieldToEvents();
    EXPECT_EQ(Frame(), nullptr);
}
