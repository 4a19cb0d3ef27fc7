// A spam message kept as a file reaches the message pane by the menu, by a
// drop and by the command line, exactly as a paste would show it; files it
// cannot show are explained and leave the pane alone.
#include "MessagePaneFixture.h"
#include "TypeInChooser.h"

#include "app/MyApp.h"
#include "core/config/FileOnDisk.h"
#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "ShownWindows.h"

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "support/Spawn.h"

#include <algorithm>

#include <sys/wait.h>

namespace {

// CR LF line ends, UTF-8 in the From line and Latin-1 bytes (an "é" that is
// not UTF-8) in the subject and the body.
wxString Fixture() { return wxString(VANTREL_TEST_FIXTURES_DIR) + "/spam.eml"; }

const wchar_t* const kFixtureText =
    L"Return-Path: <sales@offers.example>\n"
    L"Received: from unknown ([192.0.2.17]) by mx.home.example with SMTP;\n"
    L"\tTue, 4 Mar 2025 10:12:01 +0100\n"
    L"Received: from relay.offers.example ([198.51.100.23])\n"
    L"\tby unknown with ESMTP; Tue, 4 Mar 2025 10:11:58 +0100\n"
    L"From: \"Gr\u00FC\u00DFe \u20AC\" <sales@offers.example>\n"
    L"To: victim@home.example\n"
    L"Subject: Cheap caf\u00E9 machines\n"
    L"Content-Type: text/plain; charset=\"utf-8\"\n"
    L"\n"
    L"Dear customer, the caf\u00E9 of your dreams waits at\n"
    L"http://shop.offers.example/buy?now and nowhere else.\n";

const char* const kOpenedStatus = "Opened message spam.eml. Source 192.0.2.17 (Received line 1)";

int StyleOfSlot(ColorSlot slot) { return static_cast<int>(slot); }

bool HintShown(wxStyledTextCtrl* pane) { return pane->AnnotationGetLines(0) > 0; }

wxString Selected(const FrameControls& probe) { return probe.Message()->GetSelectedText(); }

}  // namespace

// Under a window manager: the file chooser is typed into.
class OpenMessageTest : public ActiveMessagePaneTest {
protected:
    // The fixture's message as the pane must show it after any of the roads.
    void ExpectFixtureShown() {
        wxStyledTextCtrl* pane = Controls().Message();
        EXPECT_EQ(pane->GetText(), wxString(kFixtureText));
        EXPECT_TRUE(pane->GetReadOnly());
        EXPECT_FALSE(HintShown(pane));
        EXPECT_EQ(StyleOf("Received: from"), StyleOfSlot(ColorSlot::Received));
        EXPECT_EQ(StyleOf("unknown"), StyleOfSlot(ColorSlot::Unknown));
        EXPECT_EQ(StyleOf("([192.0.2.17])"), StyleOfSlot(ColorSlot::BracketedIp));
        EXPECT_EQ(StyleOf("sales@offers"), StyleOfSlot(ColorSlot::Email));
        EXPECT_EQ(StyleOf("offers.example/buy"), StyleOfSlot(ColorSlot::Url));
        EXPECT_EQ(StyleOf(wxString(L"caf\u00E9 machines")), StyleOfSlot(ColorSlot::Plain));
        // The address that handed the spam to the user's host is selected,
        // ready for WhoIs, and the status bar says why.
        EXPECT_EQ(Selected(), "192.0.2.17");
        EXPECT_EQ(Controls().StatusText(0), kOpenedStatus);
        EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::WhoIsIp);
    }
    wxFileDropTarget* DropTargetOf(wxWindow* window) {
        auto* target = dynamic_cast<wxFileDropTarget*>(window->GetDropTarget());
        EXPECT_TRUE(target);
        return target;
    }
};

TEST_F(OpenMessageTest, TheMenuOpensTheChosenFileAsAPasteWouldShowIt) {
    g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = true;
    EXPECT_TRUE(HintShown(Controls().Message()));
    wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), TypeInChooser(Fixture()));
    ExpectFixtureShown();
}

// A whole path typed in the chooser names the file, whatever folder the
// chooser shows: here one holding a file of the same name.
TEST_F(OpenMessageTest, APathTypedInTheChooserOpensThatFileNotOneOfItsNameInTheFolderShown) {
    g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = true;
    TempDir shown;
    ASSERT_FALSE(ReplaceFileContents(shown.File("spam.eml"), "the wrong message\r\n").has_value());
    ASSERT_FALSE(ReplaceFileContents(shown.File("first.eml"), "first message\r\n").has_value());
    wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), TypeInChooser(shown.File("first.eml")));
    ASSERT_EQ(Controls().Message()->GetText(), "first message\n");

    // The chooser opens in the folder of the last message: `shown`.
    wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), TypeInChooser(Fixture()));
    ExpectFixtureShown();

    // The next chooser opens in the fixture's folder, where first.eml is not.
    wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), TypeInChooser(shown.File("first.eml")));
    EXPECT_EQ(Controls().Message()->GetText(), "first message\n");
}

TEST_F(OpenMessageTest, AFileDroppedOnTheWindowOrOnThePaneOpens) {
    g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = true;
    TempDir other;
    ASSERT_FALSE(ReplaceFileContents(other.File("second.eml"), "second message\r\n").has_value());
    for (wxWindow* window : {static_cast<wxWindow*>(Frame()), static_cast<wxWindow*>(Controls().Message())}) {
        SCOPED_TRACE(window == Frame() ? "window" : "pane");
        Click(Button(" Clear "));
        wxFileDropTarget* target = DropTargetOf(window);
        ASSERT_TRUE(target);
        // Of a bunch of files, the first is the message.
        wxArrayString files;
        files.Add(Fixture());
        files.Add(other.File("second.eml"));
        EXPECT_TRUE(target->OnDropFiles(10, 10, files));
        ASSERT_TRUE(WaitFor([&] { return Controls().Message()->GetLength() > 0; }));
        ExpectFixtureShown();
    }
}

TEST_F(OpenMessageTest, FilesThatCannotBeShownAreExplainedAndLeaveThePaneAlone) {
    wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), TypeInChooser(Fixture()));
    const wxString shown = Controls().Message()->GetText();
    Frame()->SetNextStep(NextStep::PutAbuse);

    TempDir dir;
    wxGetApp().GetConfig()->Write("/MessageFile/MaxSizeMiB", 1L);
    ASSERT_FALSE(ReplaceFileContents(dir.File("big.eml"), std::string((1 << 20) + 1, 'x')).has_value());
    wxFileName::Mkdir(dir.File("folder.eml"));
    // A chooser takes no folder and no missing file: those come by a drop
    // or the command line, which open as the chooser's file does.
    const struct {
        const char* name;
        const char* reason;
        bool chosen;
    } cases[] = {
        {"big.eml", "it is larger than 1 MiB", true},
        {"folder.eml", "it is a folder", false},
        {"gone.eml", "there is no such file", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame()->SetStatusText("before", 0);
        const ExpectMessage told(wxID_OK, dir.File(c.name) + "\n" + c.reason);
        if (c.chosen) {
            wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), TypeInChooser(dir.File(c.name)), told);
        } else {
            wxTEST_DIALOG(Frame()->OpenMessageFile(dir.File(c.name)), told);
        }
        EXPECT_EQ(Controls().Message()->GetText(), shown);
        EXPECT_EQ(StyleOf("([192.0.2.17])"), StyleOfSlot(ColorSlot::BracketedIp));
        EXPECT_EQ(Controls().StatusText(0), "before");
        EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutAbuse);
    }

    // A chooser closed with Cancel changes nothing either.
    wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), wxExpectModal<wxFileDialog>(dir.File("big.eml"), wxID_CANCEL));
    EXPECT_EQ(Controls().Message()->GetText(), shown);
}

TEST_F(OpenMessageTest, ABinaryFileIsShownOnlyWhenTheUserConfirms) {
    wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), TypeInChooser(Fixture()));
    const wxString before = Controls().Message()->GetText();
    TempDir dir;
    const wxString image = dir.File("photo.eml");
    ASSERT_FALSE(ReplaceFileContents(image, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)).has_value());
    const struct {
        const char* name;
        int answer;
        bool shown;
    } cases[] = {{"No keeps the pane", wxID_NO, false}, {"Yes shows the file", wxID_YES, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame()->SetStatusText("before", 0);
        wxTEST_DIALOG(RunMenuCommand(wxID_OPEN), TypeInChooser(image),
                      ExpectMessage(c.answer, image + "\nis no mail message"));
        if (c.shown) {
            EXPECT_EQ(Controls().Message()->GetText(), wxString(L"\u0089PNG\n\u001A\n\uFFFD\uFFFD\uFFFD\nIHDR"));
            EXPECT_TRUE(Controls().StatusText(0).StartsWith("Opened message photo.eml. ")) << Controls().StatusText(0);
        } else {
            EXPECT_EQ(Controls().Message()->GetText(), before);
            EXPECT_EQ(StyleOf("([192.0.2.17])"), StyleOfSlot(ColorSlot::BracketedIp));
            EXPECT_EQ(Controls().StatusText(0), "before");
        }
    }
}

// A message file of some MiB, which is read on a thread of its own.
wxString WriteLargeMessage(const TempDir& dir, size_t* shownLength) {
    std::string bytes = "Received: from unknown ([192.0.2.17]) by mx.home.example with SMTP;\r\n\r\n";
    while (bytes.size() < (size_t{6} << 20))
        bytes += "Dear friend, visit http://shop.offers.example/buy or write to sales@offers.example!\r\n";
    const wxString path = dir.File("large.eml");
    EXPECT_FALSE(ReplaceFileContents(path, bytes).has_value());
    *shownLength = bytes.size() - static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    return path;
}

bool NoProgressWindow() { return ShownProgressWindow() == nullptr; }

TEST_F(OpenMessageTest, ALargeFileIsReadBehindAWindowWhoseCancelKeepsThePane) {
    size_t length = 0;
    TempDir dir;
    const wxString large = WriteLargeMessage(dir, &length);
    Frame()->ShowMessage("kept message\n");
    Frame()->SetStatusText("before", 0);

    Frame()->OpenMessageFile(large);
    MyProgressWindow* progress = ShownProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(Frame()->IsEnabled()) << "no input while the file is read";
    EXPECT_EQ(Controls().Message()->GetText(), "kept message\n");
    PressProgressCancel(*progress);
    ASSERT_TRUE(WaitFor(NoProgressWindow));
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_EQ(Controls().StatusText(0), "Opening large.eml cancelled: the message pane is unchanged");
    // Whatever the cancelled reading comes to is dropped.
    YieldToEvents();
    EXPECT_EQ(Controls().Message()->GetText(), "kept message\n");

    // Opened again while it is read (a second drop): the first reading
    // gives way, and the window takes no input until the second is done.
    // Left to its end, the message is shown as a paste shows it.
    Frame()->OpenMessageFile(large);
    Frame()->OpenMessageFile(large);
    ASSERT_NE(ShownProgressWindow(), nullptr);
    EXPECT_FALSE(Frame()->IsEnabled());
    ASSERT_TRUE(WaitFor([&] { return static_cast<size_t>(Controls().Message()->GetLength()) == length; },
                        std::chrono::seconds(60)));
    EXPECT_TRUE(NoProgressWindow());
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_EQ(StyleOf("([192.0.2.17])"), StyleOfSlot(ColorSlot::BracketedIp));
    EXPECT_EQ(StyleOf("sales@offers", 1000), StyleOfSlot(ColorSlot::Email));
    EXPECT_TRUE(Controls().StatusText(0).StartsWith("Opened message large.eml. ")) << Controls().StatusText(0);
}

using OpenAtStartTest = VantrelGuiTest;

TEST_F(OpenAtStartTest, ALargeFileNamedOnTheCommandLineIsReadOnceTheWindowStands) {
    size_t length = 0;
    const wxString large = WriteLargeMessage(Home(), &length);
    ASSERT_TRUE(StartVantrel({large}));
    EXPECT_TRUE(Frame()->IsShown());
    FrameControls probe(Frame());
    ASSERT_TRUE(WaitFor([&] { return static_cast<size_t>(probe.Message()->GetLength()) == length; },
                        std::chrono::seconds(60)));
    EXPECT_TRUE(probe.StatusText(0).StartsWith("Opened message large.eml. ")) << probe.StatusText(0);
}

TEST_F(OpenAtStartTest, TheFileNamedOnTheCommandLineOpensOnceTheWindowIsShown) {
    ASSERT_TRUE(StartVantrel({"-d", "3", Fixture()}));
    FrameControls probe(Frame());
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_EQ(probe.Message()->GetText(), wxString(kFixtureText));
    EXPECT_EQ(probe.StatusText(0), kOpenedStatus);
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::WhoIsIp);
    StopVantrel();

    // A file that is not there: said so, and the program runs with an empty pane.
    const wxString missing = Home().File("no-such.eml");
    bool running = false;
    wxTEST_DIALOG(running = StartVantrel({missing}), ExpectMessage(wxID_OK, missing + "\nthere is no such file"));
    EXPECT_TRUE(running);
    EXPECT_EQ(FrameControls(Frame()).Message()->GetLength(), 0);
    EXPECT_TRUE(HintShown(FrameControls(Frame()).Message()));
}

// A file manager's double-click while the program runs: a second start
// with the file hands it to the running window, which opens it, and ends.
TEST_F(OpenAtStartTest, ASecondStartWithAFileHandsItToTheRunningWindowAndEnds) {
    g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = true;
    ASSERT_TRUE(StartVantrel());
    wxFileName relative(Fixture());
    relative.MakeRelativeTo(wxGetCwd());
    const struct {
        const char* name;
        wxString path;
    } cases[] = {
        {"an absolute path", Fixture()},
        {"a path relative to where it was started", relative.GetFullPath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameControls probe(Frame());
        wxCommandEvent clear(wxEVT_BUTTON, probe.ClearMessageButton()->GetId());
        probe.ClearMessageButton()->ProcessWindowEvent(clear);
        const pid_t second = SpawnProgram(VANTREL_PROGRAM, {c.path.utf8_string()}, {"ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_NE(second, -1);
        // Waiting runs this window's events: it takes the file meanwhile.
        const std::optional<int> status = WaitForProgramEnd(second, std::chrono::seconds(30));
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        EXPECT_TRUE(WaitFor([&] { return probe.Message()->GetText() == wxString(kFixtureText); }));
        EXPECT_EQ(probe.StatusText(0), kOpenedStatus);
        EXPECT_EQ(Selected(probe), "192.0.2.17");
    }
}
