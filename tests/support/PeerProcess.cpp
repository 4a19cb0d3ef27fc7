#include "support/PeerProcess.h"

#include "support/Spawn.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/wait.h>

std::string ReadPeerFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

PeerProcess::PeerProcess(const std::string& script, const std::vector<std::string>& args,
                         const std::string& portFile) {
    std::vector<std::string> all = args;
    all.insert(all.begin(), std::string(VANTREL_TEST_PEERS_DIR) + "/" + script);
    m_pid = SpawnProgram("/usr/bin/python3", all);
    if (m_pid < 0) {
        m_error = "cannot start /usr/bin/python3";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string port = ReadPeerFile(portFile);
        if (!port.empty()) {
            m_port = static_cast<uint16_t>(std::stoi(port));
            return;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_error = script + " ended at start";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_error = script + " did not listen";
}

PeerProcess::~PeerProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}
