// What the program keeps of the IMAP account whose folders it opens: the
// configuration's "[Imap]" group names the sender profile the account is
// taken from (or none), the server, port, security and login, and whether
// a password typed for it goes to the desktop keyring. Never the password.
#pragma once

#include "core/mailbox/ImapAccount.h"
#include "core/secret/DesktopKeyring.h"

#include <wx/string.h>

#include <optional>

class wxConfigBase;

struct ImapAccountSettings {
    wxString profile;  // the sender profile it was taken from; empty: set for this account alone
    wxString server;
    uint16_t port = kImapsPort;
    ImapSecurity security = ImapSecurity::Imaps;
    wxString user;
    bool keepPassword = true;  // a password typed for it is kept in the keyring
};

constexpr uint16_t DefaultPortFor(ImapSecurity security) {
    return security == ImapSecurity::Imaps ? kImapsPort : kImapStartTlsPort;
}

// Unreadable entries read as the defaults: a port that is no number from 1
// to 65535 as the security's, an unknown security as IMAPS.
ImapAccountSettings ReadImapSettings(const wxConfigBase& config);
void StoreImapSettings(wxConfigBase& config, const ImapAccountSettings& settings);

// The settings typed into the account dialog, trimmed; or why they cannot
// be used, as the message to show.
struct ImapSettingsTyped {
    std::optional<ImapAccountSettings> settings;
    wxString problem;
};
ImapSettingsTyped ReadTypedImapSettings(ImapAccountSettings typed, const wxString& port);

// Where the account's password is filed. The sender profile's own entry
// (profileKey: the key of the profile's SMTP account) when the account is
// the profile's (the same server host, letter case aside, and the same
// user), so one password serves both; else an entry of the IMAP account's
// own, under its port and security.
struct ImapPasswordPlace {
    PasswordKey key;
    // The sender profile's entry, which the sender dialog looks after: a
    // password typed here is stored only under an entry of the account's own.
    bool profiles = false;
};
ImapPasswordPlace ImapPasswordKey(const ImapAccountSettings& settings, const std::optional<PasswordKey>& profileKey);

// The account to connect to, with the password and the authorities to trust.
ImapAccount AccountOf(const ImapAccountSettings& settings, const wxString& password, const wxString& caFile);
