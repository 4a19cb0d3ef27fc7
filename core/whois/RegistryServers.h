// The regional registries' WhoIs servers, by the names their answers give
// them ("NetType: Transferred to APNIC", "Allocated to RIPE NCC"). A
// lookup follows such a name to the registry's server, and asks ARIN in
// its full form. The public servers are the default; the tests put their
// own responders in their place.
#pragma once

#include "core/whois/WhoisLookupPlan.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class RegistryServers {
public:
    // ARIN, RIPE NCC, APNIC, LACNIC and AFRINIC at their public servers.
    static RegistryServers Public();

    // Puts server in the place of the registry named (a name ByName reads).
    void Set(const wxString& name, const WhoisServer& server);

    // The server of the registry an answer names: "ARIN", "RIPE NCC" (or
    // "RIPE"), "APNIC", "LACNIC", "AFRINIC", in any letter case.
    std::optional<WhoisServer> ByName(const wxString& name) const;
    // Whether server is one of the registries' servers.
    bool IsRegistry(const WhoisServer& server) const;
    // Whether server is ARIN's: the one named so here, or whois.arin.net.
    bool IsArin(const WhoisServer& server) const;

private:
    struct Entry {
        wxString key;  // the name's letters and digits, upper case ("RIPE")
        WhoisServer server;
    };
    static wxString KeyOf(const wxString& name);

    std::vector<Entry> m_entries;
};
