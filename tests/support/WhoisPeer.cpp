#include "support/WhoisPeer.h"

#include "support/Spawn.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/wait.h>

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

WhoisPeer::WhoisPeer(const WhoisPeerOptions& options) {
    const std::string portFile = m_dir.File("port").utf8_string();
    std::vector<std::string> args = {std::string(VANTREL_TEST_PEERS_DIR) + "/whois_responder.py",
                                     "--port-file", portFile, "--log", m_dir.File("queries").utf8_string(),
                                     "--behaviour", options.behaviour, "--chunk", std::to_string(options.chunk),
                                     "--pause", std::to_string(options.pause)};
    if (!options.answer.empty())
        args.insert(args.end(), {"--answer", options.answer});
    if (!options.appendHex.empty())
        args.insert(args.end(), {"--append-hex", options.appendHex});
    m_pid = SpawnProgram("/usr/bin/python3", args);
    if (m_pid < 0) {
        m_error = "cannot start /usr/bin/python3";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string port = ReadBytes(portFile);
        if (!port.empty()) {
            m_port = static_cast<uint16_t>(std::stoi(port));
            return;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_error = "the WhoIs responder ended at start";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_error = "the WhoIs responder did not listen";
}

WhoisPeer::~WhoisPeer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

std::vector<std::string> WhoisPeer::Queries() const {
    std::istringstream lines(ReadBytes(m_dir.File("queries").utf8_string()));
    std::vector<std::string> queries;
    for (std::string line; std::getline(lines, line);)
        queries.push_back(line);
    return queries;
}

std::string WhoisFixture(const std::string& name) {
    return ReadBytes(std::string(VANTREL_TEST_PEERS_DIR) + "/whois/" + name);
}
