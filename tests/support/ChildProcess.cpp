/*
 * Runs one child program at a time through posix_spawn and keeps its process id in m_pid, which is
 * above zero only while a child is still to be waited for. Start ends an earlier child first.
 * HasEnded and Stop reset the id after waiting, so a number the system may have reused is not
 * signalled later.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

std::string NameOf(const std::string& variable) { return variable.substr(0, variable.find('=')); }

}  // namespace

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
    Stop();
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        bool replaced = false;
        for (const std::string& own : environment)
            replaced = replaced || NameOf(own) == NameOf(variable);
        // Inherited variables that the caller sets are left out, so no name appears with two
        // values.
        if (!replaced)
            variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // posix_spawn takes pointers to non-const characters, hence the copy, which must outlive the
    // call.
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& arg : args)
        argp.push_back(arg.data());
    argp.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argp.data(), envp.data()) != 0)
        return false;
    m_pid = pid;
    return true;
}

bool ChildProcess::HasEnded() {
    if (m_pid <= 0)
        return true;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return false;
    m_pid = -1;
    return true;
}

void ChildProcess::Stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
