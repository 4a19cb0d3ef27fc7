// A WhoIs server for the tests: tests/peers/whois_responder.py on a free
// loopback port, answering every query from a fixture file shaped like a
// registry's answer, or staying silent, closing at once, sending slowly or
// for ever. Stopped when the object goes.
#pragma once

#include "support/PeerProcess.h"
#include "support/TempDir.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the responder does with each query, built by naming it:
// WhoisPeerOptions::Answering("ripe.txt").Slowly(1, 2)
struct WhoisPeerOptions {
    static WhoisPeerOptions Answering(const std::string& fixture) { return Behaving("answer", fixture); }
    // silent, close, endless (the fixture, then lines for ever), unaccepted,
    // reset (the fixture, then a TCP reset), open (the fixture, then the
    // connection stays open, as with rwhois), drip (the fixture, then a
    // byte every `pause` ms, 400 unless Slowly names it, for ever)
    static WhoisPeerOptions Behaving(const std::string& kind, const std::string& fixture = "") {
        WhoisPeerOptions options;
        options.behaviour = kind;
        options.answer = fixture;
        return options;
    }
    // `bytes` per send with `pauseMs` between two sends.
    WhoisPeerOptions& Slowly(int bytes, int pauseMs) {
        chunk = bytes;
        pause = pauseMs;
        return *this;
    }
    // Raw bytes (as hex) added to the answer: NUL, invalid UTF-8, ...
    WhoisPeerOptions& Appending(const std::string& hex) {
        appendHex = hex;
        return *this;
    }
    // Queries starting with prefix get another fixture (ARIN's "n + ").
    WhoisPeerOptions& When(const std::string& prefix, const std::string& fixture) {
        when.push_back(prefix + "=" + fixture);
        return *this;
    }
    // Every `from` in the answers becomes `to` (a registry's server name
    // becomes another responder's entry).
    WhoisPeerOptions& Rewriting(const std::string& from, const std::string& to) {
        rewrite.push_back(from + "=" + to);
        return *this;
    }
    // The first `count` queries get the fixture `refusal` (a registry's
    // rate-limit text), the later ones the answer.
    WhoisPeerOptions& RefusingFirst(int count, const std::string& refusal) {
        refuseFirst = std::to_string(count) + "=" + refusal;
        return *this;
    }
    // Each answer waits this long first.
    WhoisPeerOptions& Delaying(int ms) {
        delay = ms;
        return *this;
    }

    std::string behaviour = "answer";
    std::string answer;  // a file of tests/peers/whois (or a path), or none
    int chunk = 0;       // 0: all at once
    int pause = 0;
    std::string appendHex;
    std::vector<std::string> when;
    std::vector<std::string> rewrite;
    int delay = 0;
    std::string refuseFirst;
};

class WhoisPeer {
public:
    explicit WhoisPeer(const WhoisPeerOptions& options);
    ~WhoisPeer();
    WhoisPeer(const WhoisPeer&) = delete;
    WhoisPeer& operator=(const WhoisPeer&) = delete;

    bool Running() const { return Port() != 0; }
    const std::string& Error() const { return m_process->Error(); }
    uint16_t Port() const { return m_process->Port(); }
    // The server-list entry that reaches it: "127.0.0.1:<port>".
    std::string Entry() const { return "127.0.0.1:" + std::to_string(Port()); }
    // The query lines received so far, CR and LF written as \r and \n.
    std::vector<std::string> Queries() const;

private:
    TempDir m_dir;
    std::unique_ptr<PeerProcess> m_process;
};

// The bytes of a fixture answer.
std::string WhoisFixture(const std::string& name);
