// Where start-up puts the configuration folder and the single-instance lock,
// on real folders: a bare account, the XDG variables as users set them,
// stale locks and locks that cannot be written.
#include "GuiTest.h"

#include "app/MyApp.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

wxString LockName() { return wxString::Format("Vantrel-%s", wxGetUserId()); }

// Runs the test in another working folder, so that a relative path would
// land in a known place.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const wxString& dir) : m_old(wxGetCwd()) { wxSetWorkingDirectory(dir); }
    ~ScopedWorkingDir() { wxSetWorkingDirectory(m_old); }

private:
    wxString m_old;
};

// No file of this process may grow past zero bytes: writing the lock's
// process number fails as on a full disk. Root obeys this limit too, where
// it would ignore a folder's permission bits.
class ScopedFullDisk {
public:
    ScopedFullDisk() {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a killed process
        rlimit none = m_old;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~ScopedFullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace

using StartupPlacesTest = VantrelGuiTest;

TEST_F(StartupPlacesTest, ConfigurationFolderFollowsTheXdgRules) {
    const ScopedWorkingDir cwd(Home().Path());
    // "<home>" stands for the case's own home folder.
    const struct {
        const char* what;
        std::optional<wxString> configHome;
        wxString wantBase;
    } cases[] = {
        {"no ~/.config on the account", std::nullopt, "<home>/.config"},
        {"empty", wxString(), "<home>/.config"},
        {"relative: ignored", "relative/config", "<home>/.config"},
        {"a tilde no shell expanded: relative too", "~/config", "<home>/.config"},
        {"absolute, parents missing", "<home>/deep/er/config", "<home>/deep/er/config"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString home = Home().File(wxString::Format("home%d", ++n));
        ASSERT_TRUE(wxFileName::Mkdir(home));
        const auto expand = [&](wxString path) {
            path.Replace("<home>", home);
            return path;
        };
        wxSetEnv("HOME", home);
        if (c.configHome)
            wxSetEnv("XDG_CONFIG_HOME", expand(*c.configHome));
        else
            wxUnsetEnv("XDG_CONFIG_HOME");
        ASSERT_TRUE(StartVantrel());
        StopVantrel();

        const wxString base = expand(c.wantBase);
        EXPECT_TRUE(wxFileName::FileExists(base + "/Vantrel/Vantrel.ini"));
        // Folders made for the program are the user's alone.
        struct stat info {};
        ASSERT_EQ(stat(base.fn_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // Nothing was made beside the working folder.
        EXPECT_FALSE(wxFileName::DirExists(Home().File("relative")));
        EXPECT_FALSE(wxFileName::DirExists(Home().File("~")));
    }
}

TEST_F(StartupPlacesTest, AFolderThatCannotBeMadeEndsTheStart) {
    // Below a regular file no folder can be made, not even by root.
    ASSERT_TRUE(WriteFileText(Home().File("file"), "not a folder"));
    const wxString dir = Home().File("file") + "/config/Vantrel";
    wxSetEnv("XDG_CONFIG_HOME", Home().File("file") + "/config");
    bool running = true;
    wxTEST_DIALOG(running = StartVantrel(),
                  ExpectMessage(wxID_OK, "Can't create: " + dir + "\nCannot continue - Exiting"));
    EXPECT_FALSE(running);
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(StartupPlacesTest, TheLockLivesWhereNoStaleLockOutlivesALogin) {
    ASSERT_TRUE(WriteFileText(Home().File("file"), "not a folder"));
    const struct {
        const char* what;
        std::optional<wxString> runtimeDir;
        wxString wantFolder;
    } cases[] = {
        {"the runtime folder", RuntimeDir(), RuntimeDir()},
        {"no runtime folder", std::nullopt, ConfigDir()},
        {"a relative runtime folder", "runtime", ConfigDir()},
        {"a runtime folder that is a file", Home().File("file"), ConfigDir()},
    };
    const ScopedWorkingDir cwd(Home().Path());  // where "runtime" would resolve
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runtimeDir)
            wxSetEnv("XDG_RUNTIME_DIR", *c.runtimeDir);
        else
            wxUnsetEnv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(StartVantrel());
        EXPECT_TRUE(wxFileName::FileExists(c.wantFolder + "/" + LockName()));
        EXPECT_FALSE(wxFileName::FileExists(Home().File(LockName()))) << "the lock is in the home folder";
        StopVantrel();
        EXPECT_FALSE(wxFileName::FileExists(c.wantFolder + "/" + LockName())) << "the lock outlived the program";
    }
}

TEST_F(StartupPlacesTest, AStaleLockNamingARunningProcessDoesNotBlockTheStart) {
    // Without a runtime folder the lock lives beside the configuration and
    // survives a crash and a reboot; meanwhile its number went to another
    // process (here the system's first, which always runs).
    wxUnsetEnv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(wxFileName::Mkdir(ConfigDir(), 0700, wxPATH_MKDIR_FULL));
    const wxString lock = ConfigDir() + "/" + LockName();
    ASSERT_TRUE(WriteFileText(lock, "1"));
    ASSERT_EQ(chmod(lock.fn_str(), 0600), 0);

    ASSERT_TRUE(StartVantrel());
    EXPECT_NE(Frame(), nullptr);
    EXPECT_EQ(wxString(ReadFileText(lock).c_str()), wxString::Format("%d", static_cast<int>(getpid())));
}

TEST_F(StartupPlacesTest, ALockThatCannotBeWrittenIsNotAnotherCopy) {
    // Tests run as root, whom permission bits do not stop: a folder taking
    // the lock's name and a file size limit of zero stand in for a read-only
    // and a full home.
    const wxString expected = wxString::Format("Can't write the single-instance lock \"%s\" in: %s\n", LockName(),
                                               RuntimeDir());
    {
        SCOPED_TRACE("a folder where the lock belongs");
        ASSERT_TRUE(wxFileName::Mkdir(RuntimeDir() + "/" + LockName()));
        bool running = true;
        wxTEST_DIALOG(running = StartVantrel(), ExpectMessage(wxID_OK, expected));
        EXPECT_FALSE(running);
        EXPECT_EQ(Frame(), nullptr);
        if (running)
            StopVantrel();
        ASSERT_TRUE(wxFileName::Rmdir(RuntimeDir() + "/" + LockName()));
    }
    {
        SCOPED_TRACE("a full disk");
        bool running = true;
        {
            const ScopedFullDisk full;
            wxTEST_DIALOG(running = StartVantrel(), ExpectMessage(wxID_OK, expected));
        }
        EXPECT_FALSE(running);
        EXPECT_EQ(Frame(), nullptr);
        if (running)
            StopVantrel();
        EXPECT_FALSE(wxFileName::Exists(RuntimeDir() + "/" + LockName())) << "an empty lock left behind";
    }
    // With room again the program starts.
    EXPECT_TRUE(StartVantrel());
}
