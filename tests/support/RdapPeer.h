// An RDAP server for the lookup tests: tests/peers/rdap_peer.py on a free
// loopback port, over HTTPS with a certificate of the tests' own authority,
// answering every ip/ADDRESS and domain/NAME query from a fixture of tests/peers/rdap, with
// an HTTP error, with a redirect to another server, or not at all. Peers
// made with the same RdapAuthority share it. Stopped when the object goes.
#pragma once

#include "support/PeerProcess.h"
#include "support/TempDir.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

// The folder of the authority and the server certificate.
class RdapAuthority {
public:
    // The PEM file a client trusts the peers by (there once a peer started).
    wxString CaFile() const { return m_dir.File("ca.pem"); }
    const wxString& Folder() const { return m_dir.Path(); }

private:
    TempDir m_dir;
};

struct RdapPeerOptions {
    static RdapPeerOptions Answering(const std::string& fixture) {
        RdapPeerOptions options;
        options.answer = fixture;
        return options;
    }
    static RdapPeerOptions WithStatus(int status) {
        RdapPeerOptions options;
        options.status = status;
        return options;
    }
    // base: another peer's Base(); answered with a 302 there.
    static RdapPeerOptions RedirectingTo(const wxString& base) {
        RdapPeerOptions options;
        options.redirectTo = base.utf8_string();
        return options;
    }
    static RdapPeerOptions Silent() {
        RdapPeerOptions options;
        options.silent = true;
        return options;
    }
    // 200, then one byte every `ms` milliseconds for ever.
    static RdapPeerOptions Dripping(int ms) {
        RdapPeerOptions options;
        options.drip = ms;
        return options;
    }
    RdapPeerOptions& OverPlainHttp() {
        plain = true;
        return *this;
    }
    RdapPeerOptions& Delaying(int ms) {
        delay = ms;
        return *this;
    }
    // With Answering: the first `count` requests get the status, the
    // later ones the answer.
    RdapPeerOptions& StatusFirst(int code, int count) {
        status = code;
        statusFirst = count;
        return *this;
    }
    // The Retry-After of a status answer: "60" unless set, "" for none.
    RdapPeerOptions& RetryAfter(const std::string& value) {
        retryAfter = value;
        return *this;
    }
    // The first half of the answer, then the connection closes.
    RdapPeerOptions& Cut() {
        cut = true;
        return *this;
    }

    std::string answer;
    int status = 0;
    std::string redirectTo;
    bool silent = false;
    bool plain = false;
    int delay = 0;
    int drip = 0;
    bool cut = false;
    int statusFirst = 0;
    std::string retryAfter = "60";
};

class RdapPeer {
public:
    RdapPeer(const RdapAuthority& authority, const RdapPeerOptions& options);
    ~RdapPeer();
    RdapPeer(const RdapPeer&) = delete;
    RdapPeer& operator=(const RdapPeer&) = delete;

    bool Running() const { return m_process->Port() != 0; }
    const std::string& Error() const { return m_process->Error(); }
    // "https://127.0.0.1:<port>/rdap/": the base an IANA registry would name.
    wxString Base() const;

    struct Request {
        std::string path;
        std::string accept;
    };
    std::vector<Request> Requests() const;

private:
    TempDir m_dir;
    bool m_plain = false;
    std::unique_ptr<PeerProcess> m_process;
};

// The bytes of an RDAP fixture.
std::string RdapFixture(const std::string& name);

// An answer of about `bytes` bytes: an abuse entity with the address
// abuse@flood.example, then empty entities.
std::string RdapEntityFlood(size_t bytes);
