// The abuse desks of many addresses (the sources of a mailbox of spam, the
// sites of a message), each network asked once: the contact cache first,
// then the whole lookup (RDAP first, port 43 with referrals) for an address
// no entry holds, whose desk is stored for the network its answer names.
// An address given twice, or one in a network found before, costs no
// query.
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
    Refused,    // a registry refused for its limit, or was paused, each time it was tried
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

// How often an address a registry refused for its limit is tried in one run.
constexpr int kMaxPacedAttempts = 3;

// Called on the caller's thread as each address is done.
using NetworkDeskDone = std::function<void(const NetworkDesk&)>;

// The desks in the order of the addresses. Runs on the caller's thread
// (a worker's, never the window's); the cancel flag ends it between two
// queries or within one, the rest then Cancelled. With a pace
// (request.lookup.pace), an address whose registry refused for its limit
// or is paused is tried again once the pause is over, after the others,
// and never fails the run: at most kMaxPacedAttempts times, then Refused.
std::vector<NetworkDesk> LookUpNetworks(const std::vector<IpAddress>& addresses, const NetworkLookupsRequest& request,
                                        ContactCache& cache, const CancelFlag& cancel,
                                        const NetworkDeskDone& done = {});
