#include "core/sites/SiteLookups.h"

#include "core/net/HostLookup.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <netdb.h>
#include <thread>

namespace {

// The addresses of one /24 (IPv6: /48) most often belong to one network:
// while one of them is asked about, the others wait for its range.
bool SameBlock(const IpAddress& a, const IpAddress& b) {
    if (a.GetFamily() != b.GetFamily())
        return false;
    const size_t bytes = a.IsV4() ? 15 : 6;  // an IPv4 address in its mapped form: 12 bytes, then a.b.c.d
    return std::equal(a.Bytes().begin(), a.Bytes().begin() + static_cast<std::ptrdiff_t>(bytes), b.Bytes().begin());
}

// A URL's host that is an address already ("[2001:db8::1]", "192.0.2.7").
std::optional<IpAddress> AddressLiteral(const wxString& asciiHost) {
    if (asciiHost.StartsWith("[") && asciiHost.EndsWith("]"))
        return ParseIpAddress(asciiHost.Mid(1, asciiHost.length() - 2));
    return ParseIpAddress(asciiHost, Ipv4Forms::Classic);
}

wxString ErrorText(const SocketError& error) {
    wxString text = SocketErrorText(error);
    text.Trim();
    return text;
}

SiteLookupState StateOf(NetworkDeskState state) {
    switch (state) {
    case NetworkDeskState::Found:
        return SiteLookupState::Found;
    case NetworkDeskState::Refused:
        return SiteLookupState::Refused;
    case NetworkDeskState::Cancelled:
        return SiteLookupState::Cancelled;
    case NetworkDeskState::NoContact:
        break;
    }
    return SiteLookupState::None;
}

SiteLookupState StateOf(RegistrarLookupEnd end) {
    switch (end) {
    case RegistrarLookupEnd::Found:
    case RegistrarLookupEnd::WebForm:
        return SiteLookupState::Found;
    case RegistrarLookupEnd::NoContact:
    case RegistrarLookupEnd::NoService:
        return SiteLookupState::None;
    case RegistrarLookupEnd::Refused:
        return SiteLookupState::Refused;
    case RegistrarLookupEnd::Cancelled:
        return SiteLookupState::Cancelled;
    case RegistrarLookupEnd::Failed:
        break;
    }
    return SiteLookupState::Error;
}

// The lookups of one message: what is left to do, what runs, and the value
// the observer sees, all under one lock.
class SiteLookupRun {
public:
    SiteLookupRun(const MessageSites& sites, const SiteLookupsRequest& request, const DomainBootstrap& bootstrap,
                  SiteLookupObserver& observer, const CancelFlag& cancel)
        : m_request(request), m_cache(request.cache ? *request.cache : m_ownCache), m_bootstrap(bootstrap),
          m_observer(observer), m_cancel(cancel), m_value(PlanSiteLookups(sites)) {
        for (size_t i = 0; i < m_value.hosts.size(); ++i)
            m_toResolve.push_back(i);
        for (size_t i = 0; i < m_value.domains.size(); ++i)
            m_toAsk.push_back(i);
        if (!m_request.resolve)
            m_request.resolve = LookUpAddresses;
    }

    SiteLookups Run() {
        std::vector<std::thread> helpers;
        // The caller's thread is one of them.
        const size_t threads = m_value.hosts.empty() ? 1 : std::max<size_t>(m_request.parallel, 1);
        for (size_t i = 1; i < threads; ++i)
            helpers.emplace_back([this] { Work(); });
        Work();
        for (std::thread& helper : helpers)
            helper.join();
        CancelWhatIsLeft();
        return std::move(m_value);
    }

private:
    enum class Kind { None, Resolve, Network, Domain };
    // What a lookup needs of its item, copied under the lock.
    struct Task {
        Kind kind = Kind::None;
        size_t index = 0;
        wxString name;     // the host or domain
        IpAddress address = IpAddress::FromV4(0);  // the network's address asked about
    };
    struct PendingAddress {
        size_t host;
        size_t address;
    };

    void Work() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            const Task task = m_cancel.IsCancelled() ? Task() : Next();
            if (task.kind != Kind::None) {
                ++m_running;
                lock.unlock();
                Do(task);
                lock.lock();
                --m_running;
                m_changed.notify_all();
                continue;
            }
            // With nothing running, Next finds whatever is left.
            if (m_cancel.IsCancelled() || m_running == 0)
                return;
            m_changed.wait_for(lock, kWaitSlice);
        }
    }

    // Under the lock: the next lookup to start, its item marked as under way.
    Task Next() {
        if (!m_toResolve.empty()) {
            const size_t host = m_toResolve.front();
            m_toResolve.pop_front();
            SetHostState(host, SiteLookupState::LookingUp);
            return {Kind::Resolve, host, m_value.hosts[host].asciiHost};
        }
        JoinKnownNetworks();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            const IpAddress address = AddressOf(*it);
            const bool neighbourAsked = std::any_of(m_asking.begin(), m_asking.end(), [&](size_t network) {
                return SameBlock(m_value.networks[network].asked, address);
            });
            if (neighbourAsked)
                continue;
            const PendingAddress pending = *it;
            m_pending.erase(it);
            SiteNetworkLookup network;
            network.state = SiteLookupState::LookingUp;
            network.asked = address;
            m_value.networks.push_back(network);
            const size_t index = m_value.networks.size() - 1;
            m_asking.push_back(index);
            m_observer.NetworkChanged(index, m_value.networks[index]);
            Join(pending, index);
            return {Kind::Network, index, {}, address};
        }
        if (!m_toAsk.empty()) {
            const size_t domain = m_toAsk.front();
            m_toAsk.pop_front();
            m_value.domains[domain].state = SiteLookupState::LookingUp;
            m_observer.DomainChanged(domain, m_value.domains[domain]);
            return {Kind::Domain, domain, m_value.domains[domain].domain};
        }
        return {};
    }

    void Do(const Task& task) {
        switch (task.kind) {
        case Kind::Resolve:
            Resolve(task.index, task.name);
            break;
        case Kind::Network:
            AskNetwork(task.index, task.address);
            break;
        case Kind::Domain:
            AskRegistrar(task.index, task.name);
            break;
        case Kind::None:
            break;
        }
    }

    void Resolve(size_t host, const wxString& asciiHost) {
        std::vector<IpAddress> addresses;
        SocketError error;
        if (const std::optional<IpAddress> literal = AddressLiteral(asciiHost))
            addresses.push_back(*literal);
        else
            error = m_request.resolve(asciiHost, SteadyClock::now() + m_request.networks.lookup.timeouts.connect,
                                      m_cancel, addresses);

        const std::lock_guard<std::mutex> lock(m_mutex);
        SiteHostLookup& site = m_value.hosts[host];
        if (error.IsCancelled()) {
            site.state = SiteLookupState::Cancelled;
        } else if (error.IsError() || addresses.empty()) {
            const bool unknown = !error.IsError() || (error.source == SocketError::Source::Resolver &&
                                                      (error.code == EAI_NONAME || error.code == EAI_NODATA));
            site.state = unknown ? SiteLookupState::None : SiteLookupState::Error;
            site.problem = unknown ? wxString("the name does not resolve") : ErrorText(error);
        } else {
            bool anyLookedUp = false;
            for (const IpAddress& address : addresses) {
                site.addresses.push_back({address, ScopeOf(address), std::nullopt});
                if (IsLookedUpScope(site.addresses.back().scope)) {
                    m_pending.push_back({host, site.addresses.size() - 1});
                    anyLookedUp = true;
                }
            }
            site.state = anyLookedUp ? SiteLookupState::Found : SiteLookupState::Private;
        }
        m_observer.HostChanged(host, site);
        JoinKnownNetworks();
    }

    void AskNetwork(size_t index, const IpAddress& asked) {
        const NetworkDesk desk = LookUpNetworks({asked}, m_request.networks, m_cache, m_cancel).at(0);
        SiteNetworkLookup found;
        found.asked = asked;
        found.state = StateOf(desk.state);
        found.range = desk.range;
        found.abuseEmail = desk.contact;
        found.fromCache = desk.fromCache;
        found.status = desk.statusText;

        const std::lock_guard<std::mutex> lock(m_mutex);
        m_value.networks[index] = std::move(found);
        m_asking.erase(std::find(m_asking.begin(), m_asking.end(), index));
        m_observer.NetworkChanged(index, m_value.networks[index]);
        JoinKnownNetworks();
    }

    void AskRegistrar(size_t index, const wxString& domain) {
        RegistrarLookupRequest request = m_request.registrar;
        request.domain = domain;
        RegistrarDesk desk = LookUpRegistrar(request, m_bootstrap, m_cancel);

        const std::lock_guard<std::mutex> lock(m_mutex);
        SiteDomainLookup& site = m_value.domains[index];
        site.state = StateOf(desk.end);
        site.desk = std::move(desk);
        m_observer.DomainChanged(index, site);
    }

    // Under the lock: every waiting address that a network known or under
    // way holds takes it, without a query of its own.
    void JoinKnownNetworks() {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            const std::optional<size_t> network = NetworkHolding(AddressOf(*it));
            if (!network) {
                ++it;
                continue;
            }
            const PendingAddress pending = *it;
            it = m_pending.erase(it);
            Join(pending, *network);
        }
    }

    // A network whose range holds the address, or one asked about this very address.
    std::optional<size_t> NetworkHolding(const IpAddress& address) const {
        for (size_t i = 0; i < m_value.networks.size(); ++i) {
            const SiteNetworkLookup& network = m_value.networks[i];
            if (network.asked == address || (network.range && network.range->Contains(address)))
                return i;
        }
        return std::nullopt;
    }

    void Join(const PendingAddress& pending, size_t network) {
        m_value.hosts[pending.host].addresses[pending.address].network = network;
        m_observer.HostChanged(pending.host, m_value.hosts[pending.host]);
    }

    const IpAddress& AddressOf(const PendingAddress& pending) const {
        return m_value.hosts[pending.host].addresses[pending.address].address;
    }

    void SetHostState(size_t host, SiteLookupState state) {
        m_value.hosts[host].state = state;
        m_observer.HostChanged(host, m_value.hosts[host]);
    }

    // Once every thread has ended: what never started was cancelled.
    void CancelWhatIsLeft() {
        if (!m_cancel.IsCancelled())
            return;
        m_value.cancelled = true;
        for (const size_t host : m_toResolve)
            SetHostState(host, SiteLookupState::Cancelled);
        for (const size_t domain : m_toAsk) {
            m_value.domains[domain].state = SiteLookupState::Cancelled;
            m_observer.DomainChanged(domain, m_value.domains[domain]);
        }
    }

    SiteLookupsRequest m_request;
    ContactCache m_ownCache;
    ContactCache& m_cache;
    const DomainBootstrap& m_bootstrap;
    SiteLookupObserver& m_observer;
    const CancelFlag& m_cancel;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    SiteLookups m_value;
    std::deque<size_t> m_toResolve;
    std::deque<size_t> m_toAsk;
    std::vector<PendingAddress> m_pending;  // addresses whose network is not known yet
    std::vector<size_t> m_asking;           // networks under way
    size_t m_running = 0;
};

}  // namespace

bool IsLookedUpScope(AddressScope scope) {
    return scope == AddressScope::Global || scope == AddressScope::Documentation;
}

SiteLookups PlanSiteLookups(const MessageSites& sites) {
    SiteLookups plan;
    std::map<wxString, size_t> domains;
    for (const SiteHost& host : sites.hosts) {
        SiteHostLookup site;
        site.host = host.host;
        site.asciiHost = host.asciiHost;
        site.links = host.links;
        if (!host.registeredDomain.empty()) {
            const auto [at, added] = domains.try_emplace(host.registeredDomain, plan.domains.size());
            if (added)
                plan.domains.push_back({host.registeredDomain, SiteLookupState::Waiting, RegistrarDesk()});
            site.domain = at->second;
        }
        plan.hosts.push_back(std::move(site));
    }
    return plan;
}

SiteLookups LookUpSites(const MessageSites& sites, const SiteLookupsRequest& request,
                        const DomainBootstrap& bootstrap, SiteLookupObserver& observer, const CancelFlag& cancel) {
    return SiteLookupRun(sites, request, bootstrap, observer, cancel).Run();
}
