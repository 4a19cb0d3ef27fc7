// The user's mail account, as the program reads one of its folders over
// IMAP: the server, how the connection is secured, the login and the
// authorities that sign the server's certificate.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

enum class ImapSecurity {
    Imaps,     // TLS from the first byte (port 993)
    StartTls,  // STARTTLS on the IMAP port (143), required: never carried on in plain text
};

constexpr uint16_t kImapsPort = 993;
constexpr uint16_t kImapStartTlsPort = 143;

struct ImapAccount {
    wxString server;
    uint16_t port = kImapsPort;
    ImapSecurity security = ImapSecurity::Imaps;
    wxString user;
    wxString password;
    // The certificate authorities to trust instead of the system's (a PEM
    // file); empty for the system's.
    wxString caFile;
};

// Where a listed folder is: the account and the folder's name as the
// server knows it (modified UTF-7).
struct ImapFolderAddress {
    ImapAccount account;
    std::string folder;
};

// The bounds of one conversation with the server: every wait ends at the
// cancel flag, and within these.
struct ImapLimits {
    std::chrono::milliseconds connect{std::chrono::seconds(30)};  // connection, TLS and login
    std::chrono::milliseconds stall{std::chrono::seconds(60)};    // a server that sends nothing
    size_t maxLineBytes = 64 * 1024;         // one reply's text, its literals aside
    size_t maxMessages = 1000 * 1000;        // a folder's that are listed
    size_t batchMessages = 250;              // listed in one request
    size_t maxFolders = 10 * 1000;
};
