// A real IMAP server for the mailbox tests: Debian's Dovecot, run by
// tests/peers/dovecot_peer.py on two free loopback ports (IMAPS, and IMAP
// with STARTTLS required) with a private configuration and a Maildir of
// spams from the fixtures (see the script for its folders). Stopped when
// the object goes, or by Stop().
#pragma once

#include "core/mailbox/ImapAccount.h"
#include "support/PeerProcess.h"
#include "support/TempDir.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

class DovecotPeer {
public:
    // The test user's login.
    static constexpr const char* kUser = "spamtest";
    static constexpr const char* kPassword = "se\"cr\\et pass";
    // The folder whose name needs quoting and modified UTF-7.
    static const wxString kSpecialFolder;

    // Starts it and waits until it listens; bulkMessages small messages go
    // into the folder "Bulk". A plain server has no TLS: it offers no
    // STARTTLS and would take a login in plain text.
    explicit DovecotPeer(size_t bulkMessages = 0, bool plain = false);
    ~DovecotPeer();

    bool Running() const { return m_peer && m_peer->Port() != 0; }
    std::string Error() const;
    // Stops the server at once, whatever its clients are doing.
    void Stop() { m_peer.reset(); }
    // Freezes every process of the server: it keeps its connections and
    // answers nothing, until it is stopped.
    void Freeze() const;

    // The account of the test user on the port of that security.
    ImapAccount Account(ImapSecurity security) const;
    // The fixtures stored in Junk, in their order there.
    static std::vector<std::string> JunkFixtures();
    // The message files of a folder as the server keeps them, sorted by name
    // (their names end in the flags the server has set).
    std::vector<std::string> StoredFiles(const wxString& folder) const;

private:
    TempDir m_folder;
    std::unique_ptr<PeerProcess> m_peer;
    uint16_t m_startTlsPort = 0;
    pid_t m_group = 0;
};
