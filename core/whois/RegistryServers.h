// The regional registries' WhoIs servers, by the names their answers give
// them ("NetType: Transferred to APNIC", "Allocated to RIPE NCC"), and the
// national registries under APNIC that APNIC's answers mirror ("partially
// mirrored by APNIC from KRNIC"). A lookup follows such a name to the
// registry's server, asks ARIN in its full form and JPNIC for its English
// answer. The public servers are the default; the tests put their own
// responders in their place.
#pragma once

#include "core/whois/WhoisLookupPlan.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class RegistryServers {
public:
    // ARIN, RIPE NCC, APNIC, LACNIC and AFRINIC, and the national
    // registries KRNIC, JPNIC, TWNIC, CNNIC, IDNIC, VNNIC and IRINN, at their
    // public servers.
    static RegistryServers Public();

    // Puts server in the place of the registry named (a name ByName reads);
    // a name not known yet is a regional registry's.
    void Set(const wxString& name, const WhoisServer& server);

    // The server of the registry an answer names: "ARIN", "RIPE NCC" (or
    // "RIPE"), "APNIC", "LACNIC", "AFRINIC", "KRNIC", ..., in any letter case.
    std::optional<WhoisServer> ByName(const wxString& name) const;
    // Whether server is one of the regional registries' servers, whose
    // referrals say the block is another registry's.
    bool IsRegistry(const WhoisServer& server) const;
    // The registry whose server it is, by the name ByName reads ("RIPE",
    // "LACNIC", "KRNIC"); empty for another server.
    wxString RegistryOf(const WhoisServer& server) const;
    // Whether name is one of the national registries'.
    bool IsNational(const wxString& name) const;
    // Whether server is ARIN's: the one named so here, or whois.arin.net.
    bool IsArin(const WhoisServer& server) const;
    // Whether server is JPNIC's: the one named so here, or whois.nic.ad.jp.
    bool IsJpnic(const WhoisServer& server) const;

private:
    struct Entry {
        wxString key;  // the name's letters and digits, upper case ("RIPE")
        WhoisServer server;
        bool national = false;
    };
    void Add(const wxString& name, const WhoisServer& server, bool national);
    static wxString KeyOf(const wxString& name);

    std::vector<Entry> m_entries;
};
