// The mailbox providers' families the source finder counts as one, read
// on first use from the configuration folder's mail-providers.txt or the
// shipped one.
#pragma once

#include "core/trace/ProviderFamilies.h"

#include <wx/string.h>

#include <functional>
#include <optional>

class ProviderFamiliesFile {
public:
    explicit ProviderFamiliesFile(const wxString& configDir) : m_configDir(configDir) {}

    // A file that cannot be read is told through tell, once, and gives none.
    const ProviderFamilies& Families(const std::function<void(const wxString&)>& tell);

private:
    const wxString m_configDir;
    std::optional<ProviderFamilies> m_families;
};
