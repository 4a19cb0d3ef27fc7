// The single-instance lock's folder and the clearing of a lock nobody holds,
// on real folders and with a real lock held by another process.
#include "core/app/InstanceLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<wxString>& value) : m_name(name) {
        m_hadOld = wxGetEnv(name, &m_old);
        if (value)
            wxSetEnv(name, *value);
        else
            wxUnsetEnv(name);
    }
    ~ScopedEnv() {
        if (m_hadOld)
            wxSetEnv(m_name, m_old);
        else
            wxUnsetEnv(m_name);
    }

private:
    const char* m_name;
    wxString m_old;
    bool m_hadOld = false;
};

}  // namespace

TEST(InstanceLock, LivesInTheRuntimeFolderWhenItIsUsable) {
    TempDir dir;
    const wxString runtime = dir.File("runtime");
    const wxString config = dir.File("config");
    ASSERT_TRUE(wxFileName::Mkdir(runtime, 0700));
    ASSERT_TRUE(wxFileName::Mkdir(config, 0700));
    ASSERT_TRUE(WriteFileText(dir.File("file"), "a file, not a folder"));

    const struct {
        const char* what;
        std::optional<wxString> runtimeDir;
        wxString want;
    } cases[] = {
        {"usable runtime folder", runtime, runtime},
        {"not set", std::nullopt, config},
        {"empty", wxString(), config},
        {"relative", "runtime", config},
        {"missing", dir.File("missing"), config},
        {"a file", dir.File("file"), config},
        {"below a file", dir.File("file/runtime"), config},
    };
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));  // where "runtime" would resolve
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv env("XDG_RUNTIME_DIR", c.runtimeDir);
        EXPECT_EQ(InstanceLockFolder(config), c.want);
    }
    wxSetWorkingDirectory(cwd);
}

TEST(InstanceLock, OnlyALockNobodyHoldsIsCleared) {
    TempDir dir;
    const wxString held = dir.File("held");
    const wxString stale = dir.File("stale");
    const wxString empty = dir.File("empty");
    ASSERT_TRUE(WriteFileText(held, "12345"));
    ASSERT_TRUE(WriteFileText(stale, "1"));  // names a process that runs, but holds nothing
    ASSERT_TRUE(WriteFileText(empty, ""));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("folder")));

    // A running copy: another process holding the record lock as the
    // toolkit's checker takes it, on the whole file.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        const int fd = open(held.fn_str(), O_WRONLY);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char state = (fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0) ? 'y' : 'n';
        (void)!write(ready[1], &state, 1);
        pause();
        _exit(0);
    }
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    close(ready[0]);
    close(ready[1]);

    const bool heldRemoved = RemoveStaleInstanceLock(held);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_EQ(state, 'y');

    EXPECT_FALSE(heldRemoved);
    EXPECT_TRUE(wxFileName::FileExists(held));
    EXPECT_TRUE(RemoveStaleInstanceLock(stale));
    EXPECT_FALSE(wxFileName::FileExists(stale));
    EXPECT_FALSE(RemoveStaleInstanceLock(empty)) << "a copy may be starting";
    EXPECT_TRUE(wxFileName::FileExists(empty));
    EXPECT_FALSE(RemoveStaleInstanceLock(dir.File("folder")));
    EXPECT_TRUE(wxFileName::DirExists(dir.File("folder")));
    EXPECT_FALSE(RemoveStaleInstanceLock(dir.File("missing")));
    // Once its holder is gone, the same lock is stale.
    EXPECT_TRUE(RemoveStaleInstanceLock(held));
}
