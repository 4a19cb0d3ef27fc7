// What "Look it up!" does with the typed address and the chosen server:
// refuse the address (and why), ask for a server, or name the sources to
// ask. With "Default - IANA" those come from IANA's registry of the
// address's family: the registry's RDAP service (when wanted) and its
// WhoIs server. A server the user added is asked on its own, on port 43.
// The dialog shows the refusals and starts the lookup with the plan.
#pragma once

#include "core/iana/IanaRegistry.h"
#include "core/net/IpAddress.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>

// The entry of the server list that takes the server from the registry.
extern const char* const kDefaultIanaEntry;

constexpr uint16_t kWhoisPort = 43;
// The query line (address and CR LF) holds at most this many bytes.
constexpr size_t kMaxWhoisQueryBytes = 127;

struct WhoisServer {
    wxString host;
    uint16_t port = kWhoisPort;

    // Host names compare without regard to letter case.
    bool operator==(const WhoisServer& other) const { return port == other.port && host.IsSameAs(other.host, false); }
    bool operator!=(const WhoisServer& other) const { return !(*this == other); }
};

// "whois.apnic.net", or "rwhois.example.net:4321" off port 43.
wxString ServerText(const WhoisServer& server);

struct WhoisLookupPlan {
    enum class Action {
        Query,         // ask the sources below about `address`
        Refuse,        // `text` goes to the results and into an "Error" box
        AskForServer,  // no server chosen
    };
    Action action = Action::Refuse;
    wxString text;
    // A refusal the user answers by choosing another server or a new
    // registry file: the next step goes back to "Look it up!".
    bool pointAtLookItUp = false;

    // For Query:
    std::optional<IpAddress> address;
    // The address as sent on port 43: as typed for an IPv4 address typed as
    // one; in its canonical form for IPv6 (without an "IPv6:" tag) and for
    // an IPv4 address written as IPv6.
    wxString query;
    WhoisServer server;  // asked on port 43 (after RDAP, when that has no answer)
    // RDAP is asked first: "Default - IANA" and `[Rdap] Wanted`.
    bool rdapWanted = false;
    // The https base address of the registry's RDAP service; empty when
    // RDAP is not asked or the registry names none (then the lookup says so).
    wxString rdapBase;
    // The entry chosen in the server list, named while the lookup waits.
    wxString selectedEntry;
};

// The registries "Default - IANA" reads, with the names the settings give
// their files.
struct RegistryFiles {
    const IanaRegistry& v4;
    wxString v4Name;
    const IanaRegistry& v6;
    wxString v6Name;
};

// typedAddress: the first line of the address field; selectedEntry: the
// server list's selected text (empty when none); rdapWanted: `[Rdap] Wanted`.
WhoisLookupPlan PlanWhoisLookup(const wxString& typedAddress, const wxString& selectedEntry,
                                const RegistryFiles& registries, bool rdapWanted);

// The address an RDAP service answers for: base and "ip/ADDRESS" joined by
// one slash. The address goes in its canonical form.
wxString RdapAddressUrl(const wxString& base, const IpAddress& address);

// A server-list entry as host and port: "whois.example.net" asks port 43,
// "whois.example.net:4343" that port. Nothing when the port part is not a
// port number.
std::optional<WhoisServer> ParseServerEntry(const wxString& entry);
