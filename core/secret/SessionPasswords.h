// Passwords the user typed because no keyring answered: kept in memory for
// this run of the program only, never written anywhere.
#pragma once

#include "core/secret/DesktopKeyring.h"

#include <map>
#include <optional>
#include <utility>

class SessionPasswords {
public:
    void Keep(const PasswordKey& key, const wxString& password) { m_passwords[Of(key)] = password; }
    void Forget(const PasswordKey& key) { m_passwords.erase(Of(key)); }
    std::optional<wxString> Find(const PasswordKey& key) const {
        const auto found = m_passwords.find(Of(key));
        return found == m_passwords.end() ? std::nullopt : std::optional<wxString>(found->second);
    }

private:
    static std::pair<wxString, wxString> Of(const PasswordKey& key) { return {key.server.Lower(), key.user}; }
    std::map<std::pair<wxString, wxString>, wxString> m_passwords;
};
