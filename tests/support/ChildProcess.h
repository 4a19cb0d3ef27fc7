// A helper program a test starts (a peer server, a clipboard owner): it is
// stopped with SIGTERM and waited for when the object goes.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program with argv (argv[0] included) and the test's environment,
    // where each "NAME=value" of `environment` replaces or adds a variable.
    bool Start(const std::string& program, const std::vector<std::string>& argv,
               const std::vector<std::string>& environment = {});
    bool Running() const { return m_pid > 0; }
    // True once the program has ended (it is then reaped).
    bool HasEnded();
    void Stop();

private:
    pid_t m_pid = -1;
};
