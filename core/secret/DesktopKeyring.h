// Mail passwords in the desktop keyring (the Secret Service of GNOME
// Keyring, KWallet and the like), filed under the account they log in
// with: server, port, security and user name. So a password kept for a
// STARTTLS account is never handed to a plain-text account on the same
// server and user. Each call opens the service afresh and waits for it at
// most for the bound it is given, ended at once by its cancel flag: a
// keyring that hangs, or waits for its user to unlock it, holds the caller
// no longer than that.
#pragma once

#include "core/net/Waiting.h"
#include "core/smtp/SmtpSecurity.h"

#include <wx/string.h>

#include <chrono>
#include <cstdint>

struct PasswordKey {
    wxString server;  // compared without regard to letter case
    wxString user;
    uint16_t port = 0;
    SmtpSecurity security = SmtpSecurity::None;
};

// How long one keyring call may take unless the caller says otherwise:
// time for a user to unlock the keyring at its prompt, and well short of
// the 25 seconds after which D-Bus itself would give up.
constexpr std::chrono::seconds kKeyringBound{15};

struct KeyringWait {
    std::chrono::milliseconds bound = kKeyringBound;
    const CancelFlag* cancel = nullptr;  // none: only the bound ends the wait
};

struct KeyringAnswer {
    enum class Status {
        Done,         // stored, removed, or found (see password)
        NotFound,     // the keyring answered and holds no such password
        Unavailable,  // no keyring answered: see error
        TimedOut,     // the keyring did not answer within the bound
        Cancelled,    // the cancel flag ended the wait
    };
    Status status = Status::Unavailable;
    wxString password;
    wxString error;
};

// Finds the account's password. Earlier versions filed passwords under the
// server and user name alone; such a password is taken for an account with
// STARTTLS or TLS (never for one without encryption), filed anew under the
// whole account and removed from its old place, so it is read there once.
KeyringAnswer FindPassword(const PasswordKey& key, const KeyringWait& wait = {});
KeyringAnswer StorePassword(const PasswordKey& key, const wxString& password, const KeyringWait& wait = {});
// Removes the account's password; for an account with STARTTLS or TLS also
// one filed by an earlier version under its server and user name.
KeyringAnswer ForgetPassword(const PasswordKey& key, const KeyringWait& wait = {});
