// Mail passwords in the desktop keyring (the Secret Service of GNOME
// Keyring, KWallet and the like), filed under the server and the user name
// as mail clients file them. Each call opens the service afresh and blocks
// until the keyring has answered, which a keyring that must first be
// unlocked may take a while to do.
#pragma once

#include <wx/string.h>

struct PasswordKey {
    wxString server;
    wxString user;
};

struct KeyringAnswer {
    enum class Status {
        Done,         // stored, removed, or found (see password)
        NotFound,     // the keyring answered and holds no such password
        Unavailable,  // no keyring answered: see error
    };
    Status status = Status::Unavailable;
    wxString password;
    wxString error;
};

KeyringAnswer FindPassword(const PasswordKey& key);
KeyringAnswer StorePassword(const PasswordKey& key, const wxString& password);
KeyringAnswer ForgetPassword(const PasswordKey& key);
