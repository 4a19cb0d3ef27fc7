#include "core/whois/RegistryServers.h"

#include <wx/intl.h>

namespace {

const char* const kArinHost = "whois.arin.net";
const char* const kJpnicHost = "whois.nic.ad.jp";

}  // namespace

RegistryServers RegistryServers::Public() {
    RegistryServers servers;
    servers.Set("ARIN", {kArinHost, kWhoisPort});
    servers.Set("RIPE NCC", {"whois.ripe.net", kWhoisPort});
    servers.Set("APNIC", {"whois.apnic.net", kWhoisPort});
    servers.Set("LACNIC", {"whois.lacnic.net", kWhoisPort});
    servers.Set("AFRINIC", {"whois.afrinic.net", kWhoisPort});
    // Where an answer mirrored from one of them names no server of its own.
    servers.Add("KRNIC", {"whois.kisa.or.kr", kWhoisPort}, true);
    servers.Add("JPNIC", {kJpnicHost, kWhoisPort}, true);
    servers.Add("TWNIC", {"whois.twnic.net", kWhoisPort}, true);
    servers.Add("CNNIC", {"whois.cnnic.cn", kWhoisPort}, true);
    servers.Add("IDNIC", {"whois.idnic.net", kWhoisPort}, true);
    servers.Add("VNNIC", {"whois.vnnic.vn", kWhoisPort}, true);
    servers.Add("IRINN", {"whois.irinn.in", kWhoisPort}, true);
    return servers;
}

// "RIPE NCC", "RIPE" and "ripe-ncc" are one registry.
wxString RegistryServers::KeyOf(const wxString& name) {
    wxString key;
    for (const wxUniChar c : name.Upper())
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            key += c;
    if (key.EndsWith("NCC"))
        key.RemoveLast(3);
    return key;
}

void RegistryServers::Set(const wxString& name, const WhoisServer& server) { Add(name, server, false); }

void RegistryServers::Add(const wxString& name, const WhoisServer& server, bool national) {
    const wxString key = KeyOf(name);
    for (Entry& entry : m_entries)
        if (entry.key == key) {
            entry.server = server;
            return;
        }
    m_entries.push_back({key, server, national});
}

std::optional<WhoisServer> RegistryServers::ByName(const wxString& name) const {
    const wxString key = KeyOf(name);
    for (const Entry& entry : m_entries)
        if (!key.empty() && entry.key == key)
            return entry.server;
    return std::nullopt;
}

bool RegistryServers::IsRegistry(const WhoisServer& server) const {
    for (const Entry& entry : m_entries)
        if (!entry.national && entry.server == server)
            return true;
    return false;
}

wxString RegistryServers::RegistryOf(const WhoisServer& server) const {
    for (const Entry& entry : m_entries)
        if (entry.server == server)
            return entry.key;
    return wxString();
}

bool RegistryServers::IsNational(const wxString& name) const {
    const wxString key = KeyOf(name);
    for (const Entry& entry : m_entries)
        if (entry.national && entry.key == key)
            return true;
    return false;
}

bool RegistryServers::IsArin(const WhoisServer& server) const {
    return server == WhoisServer{kArinHost, kWhoisPort} || server == ByName("ARIN");
}

bool RegistryServers::IsJpnic(const WhoisServer& server) const {
    return server == WhoisServer{kJpnicHost, kWhoisPort} || server == ByName("JPNIC");
}
