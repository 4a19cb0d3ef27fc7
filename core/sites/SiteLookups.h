// Who hosts the sites a spam links to and who registered their domains:
// each distinct host is resolved (A and AAAA), each address's network is
// looked up by the WhoIs road (RDAP first, port 43 with referrals, through
// the contact cache and at each registry's pace), and each registered
// domain's registrar by RDAP. A few lookups run at a time on threads of
// their own; LookUpSites returns once all have ended.
//
// A network is asked once per message: an address inside the range of a
// network already found (in this message, or before, as the contact cache
// holds it) takes that network's desk without a query, and while one
// address is asked about, the others of its /24 (IPv6: /48) wait for its
// answer rather than ask too. Addresses no registry answers for (private,
// loopback, link-local, shared, multicast, reserved, unspecified) are kept
// with their scope and never looked up.
#pragma once

#include "core/net/IpAddress.h"
#include "core/net/NetworkRange.h"
#include "core/net/SocketError.h"
#include "core/net/Waiting.h"
#include "core/sites/DomainBootstrap.h"
#include "core/sites/MessageSites.h"
#include "core/sites/RegistrarLookup.h"
#include "core/whois/ContactCache.h"
#include "core/whois/NetworkLookups.h"

#include <wx/string.h>

#include <functional>
#include <optional>
#include <vector>

enum class SiteLookupState {
    Waiting,    // not started yet
    LookingUp,  // under way
    Found,      // a host's addresses; a network's or registrar's abuse contact (for a registrar an e-mail or a web form)
    None,       // a host that does not resolve; a network or registrar that names no contact
    Refused,    // the registry refused: a domain's with an HTTP error, a network's for its limit each time it was tried
    Error,      // no answer: time-out, no connection, an answer that is none
    Private,    // a host whose every address is one no registry answers for
    Cancelled,  // stopped before it ended
};

struct SiteAddress {
    IpAddress address;
    AddressScope scope = AddressScope::Global;
    // The network that holds it (an index into SiteLookups::networks);
    // none while it waits, and for an address that is never looked up.
    std::optional<size_t> network;
};

struct SiteHostLookup {
    wxString host;              // in Unicode
    wxString asciiHost;         // as it was resolved
    std::vector<size_t> links;  // indexes into MessageSites::links
    SiteLookupState state = SiteLookupState::Waiting;
    std::vector<SiteAddress> addresses;  // in the resolver's order, each once
    std::optional<size_t> domain;        // an index into SiteLookups::domains; none for an address
    wxString problem;                    // why it has no addresses, in plain words
};

struct SiteNetworkLookup {
    SiteLookupState state = SiteLookupState::Waiting;
    IpAddress asked = IpAddress::FromV4(0);  // the address the query was about
    std::optional<NetworkRange> range;       // the network the desk stands for, once found
    wxString abuseEmail;
    bool fromCache = false;  // found before, by an earlier lookup
    wxString status;         // how it ended: the contact and its source, or why there is none
};

struct SiteDomainLookup {
    wxString domain;  // the registered domain, in A-labels
    SiteLookupState state = SiteLookupState::Waiting;
    RegistrarDesk desk;  // the registrar, its abuse e-mail or web form, once looked up
};

struct SiteLookups {
    std::vector<SiteHostLookup> hosts;        // in the order of MessageSites::hosts
    std::vector<SiteNetworkLookup> networks;  // in the order their lookups started
    std::vector<SiteDomainLookup> domains;    // distinct, in the order of their first host
    bool cancelled = false;
};

// The caller's side. Called on the lookups' threads (the caller's among
// them), one call at a time,
// with the item as it stands now; keep it short (post the copy to the
// window's thread) and never call back into the lookup.
class SiteLookupObserver {
public:
    virtual ~SiteLookupObserver() = default;
    virtual void HostChanged(size_t index, const SiteHostLookup& host) = 0;
    virtual void NetworkChanged(size_t index, const SiteNetworkLookup& network) = 0;
    virtual void DomainChanged(size_t index, const SiteDomainLookup& domain) = 0;
};

// A and AAAA of a host name; the real one is LookUpAddresses. Tests give
// names addresses the peers answer for.
using AddressResolver = std::function<SocketError(const wxString& asciiHost, SteadyClock::time_point deadline,
                                                  const CancelFlag& cancel, std::vector<IpAddress>& addresses)>;
struct SiteLookupsRequest {
    // The bounds, CA file, abuse strings, registries and pace of every
    // network lookup, and the plan of each address (required).
    NetworkLookupsRequest networks;
    // The desks found before, kept across messages; none: a cache of this
    // lookup's own.
    ContactCache* cache = nullptr;
    // The bounds and CA file of every registrar lookup; its domain is set
    // for each.
    RegistrarLookupRequest registrar;
    AddressResolver resolve;  // empty: LookUpAddresses
    size_t parallel = 4;      // lookups at a time, at least 1
};

// Every host and domain of the message, all Waiting, no network yet: what
// the window lists before the lookups start, the indexes the observer's
// calls name.
SiteLookups PlanSiteLookups(const MessageSites& sites);

// Runs on the caller's thread until every lookup has ended or cancel is
// raised (then each lookup under way ends at its next wait slice and what
// had not started is Cancelled).
SiteLookups LookUpSites(const MessageSites& sites, const SiteLookupsRequest& request,
                        const DomainBootstrap& bootstrap, SiteLookupObserver& observer, const CancelFlag& cancel);

// Whether an address of this scope is looked up: the global ones, and the
// documentation ranges, which registries answer for as any other block.
bool IsLookedUpScope(AddressScope scope);
