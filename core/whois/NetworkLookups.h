// The abuse desks of many addresses (the sources of a mailbox of spam, the
// sites of a message), each network asked once: the contact cache first,
// then the whole lookup (RDAP first, port 43 with referrals) for an address
// no entry holds, whose desk is stored for the network its answer names.
// An address given twice, or one in a network found before, costs no query.
#pragma once

#include "core/whois/ContactCache.h"
#include "core/whois/WhoisLookup.h"

#include <functional>
#include <vector>

struct NetworkLookupsRequest {
    // Everything of one lookup but its plan: time-outs, bounds, the
    // authorities, the registries.
    WhoisLookupRequest lookup;
    // The plan of one address, as "Default - IANA" makes it from the
    // registry files and `[Rdap] Wanted`.
    std::function<WhoisLookupPlan(const IpAddress&)> planFor;
};

enum class NetworkDeskState : uint8_t {
    Found,      // contact is the desk
    NoContact,  // the sources answered without one, or could not be asked; statusText says which
    Cancelled,  // stopped before its lookup ended
};

struct NetworkDesk {
    explicit NetworkDesk(const IpAddress& asked, NetworkDeskState end = NetworkDeskState::NoContact)
        : address(asked), state(end) {}

    IpAddress address;
    NetworkDeskState state;
    wxString contact;
    // The network the desk stands for; the address alone when the answer
    // named none that holds it.
    std::optional<NetworkRange> range;
    bool fromCache = false;
    wxString statusText;  // the lookup's words, or the plan's refusal ("private address")
};

// Called on the caller's thread as each address is done.
using NetworkDeskDone = std::function<void(const NetworkDesk&)>;

// The desks in the order of the addresses. Runs on the caller's thread
// (a worker's, never the window's); the cancel flag ends it between two
// queries or within one, the rest then Cancelled.
std::vector<NetworkDesk> LookUpNetworks(const std::vector<IpAddress>& addresses, const NetworkLookupsRequest& request,
                                        ContactCache& cache, const CancelFlag& cancel,
                                        const NetworkDeskDone& done = {});
