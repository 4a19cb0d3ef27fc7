#include "ClipboardOwner.h"

#include "GuiTest.h"

#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ClipboardOwner::ClipboardOwner(const std::string& bytes, const std::string& target) : m_target(target) {
    char path[] = "/tmp/vantrel-clip-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return;
    close(fd);
    m_file = path;
    std::ofstream(m_file, std::ios::binary) << bytes;

    // -quiet keeps xclip in the foreground, so it is ours to end.
    std::string args[] = {"xclip", "-quiet", "-selection", "clipboard", "-target", target, m_file};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                    args[4].data(), args[5].data(), args[6].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&m_pid, "xclip", &actions, nullptr, argv, environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ClipboardOwner::~ClipboardOwner() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    if (!m_file.empty())
        unlink(m_file.c_str());
}

bool ClipboardOwner::Ready() const {
    if (m_pid <= 0)
        return false;
    // Asked by another xclip: polling through this process's own clipboard
    // while the owner changes trips the toolkit's clipboard code.
    const std::string expected = "TARGETS\n" + m_target + "\n";
    const bool offered = WaitFor([&] {
        std::string targets;
        if (FILE* out = popen("xclip -o -selection clipboard -target TARGETS 2>/dev/null", "r")) {
            char buffer[256];
            while (const size_t n = fread(buffer, 1, sizeof buffer, out))
                targets.append(buffer, n);
            pclose(out);
        }
        return targets == expected;
    });
    YieldToEvents();  // this process hears that it no longer owns the clipboard
    return offered;
}
