// A peer of the tests run as a python3 script of tests/peers that listens
// on a free loopback port and writes that port into a file once it
// listens. Stopped when the object goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

class PeerProcess {
public:
    // Runs tests/peers/<script> with args and waits until portFile names
    // the port it listens on.
    PeerProcess(const std::string& script, const std::vector<std::string>& args, const std::string& portFile);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    uint16_t Port() const { return m_port; }  // 0 when it does not listen
    const std::string& Error() const { return m_error; }

private:
    pid_t m_pid = -1;
    uint16_t m_port = 0;
    std::string m_error;
};

// A file's bytes; empty when it cannot be read.
std::string ReadPeerFile(const std::string& path);
