// Passwords the user typed because no keyring answered: kept in memory for
// this run of the program only, never written anywhere, one per account
// (server, port, security and user) as in the keyring.
#pragma once

#include "core/secret/DesktopKeyring.h"

#include <map>
#include <optional>
#include <tuple>

class SessionPasswords {
public:
    void Keep(const PasswordKey& key, const wxString& password) { m_passwords[Of(key)] = password; }
    void Forget(const PasswordKey& key) { m_passwords.erase(Of(key)); }
    std::optional<wxString> Find(const PasswordKey& key) const {
        const auto found = m_passwords.find(Of(key));
        return found == m_passwords.end() ? std::nullopt : std::optional<wxString>(found->second);
    }

private:
    using Account = std::tuple<wxString, uint16_t, SmtpSecurity, wxString>;
    static Account Of(const PasswordKey& key) { return {key.server.Lower(), key.port, key.security, key.user}; }
    std::map<Account, wxString> m_passwords;
};
