#include "core/net/HostLookup.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <netdb.h>
#include <string>
#include <vector>

namespace {

// One asynchronous lookup. The resolver works on it in the background, so
// it must stay in place until the resolver is done with it.
struct PendingLookup {
    PendingLookup(std::string hostName, int family, int flags) : name(std::move(hostName)) {
        hints.ai_family = family;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = flags;
        request.ar_name = name.c_str();
        request.ar_request = &hints;
    }
    ~PendingLookup() {
        if (request.ar_result)
            freeaddrinfo(request.ar_result);
    }
    PendingLookup(const PendingLookup&) = delete;
    PendingLookup& operator=(const PendingLookup&) = delete;

    bool Running() { return gai_error(&request) == EAI_INPROGRESS; }

    std::string name;
    addrinfo hints{};
    gaicb request{};
};

// Lookups given up at their deadline that the resolver could not cancel,
// freed once it has finished with them. Lookups on several threads at once
// (a WhoIs lookup while a report is sent) give up and free theirs here, so
// the list is theirs in turn.
class AbandonedLookups {
public:
    void Keep(std::unique_ptr<PendingLookup> lookup) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lookups.push_back(std::move(lookup));
    }
    // Frees those the resolver is done with; returns how many are left.
    size_t FreeFinished() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_lookups.begin(); it != m_lookups.end();)
            it = (*it)->Running() ? it + 1 : m_lookups.erase(it);
        return m_lookups.size();
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<PendingLookup>> m_lookups;
};

// Never destroyed, so the resolver cannot outlive the lookups' memory at
// exit.
AbandonedLookups& Abandoned() {
    static auto* lookups = new AbandonedLookups;
    return *lookups;
}

void GiveUp(std::unique_ptr<PendingLookup> lookup) {
    if (gai_cancel(&lookup->request) != EAI_CANCELED && lookup->Running())
        Abandoned().Keep(std::move(lookup));
}

struct LookupResult {
    SocketError error;
    std::unique_ptr<PendingLookup> lookup;  // finished, when error is none
};

// Looks host up until the resolver answers, the deadline passes or cancel
// is raised.
LookupResult LookUp(const wxString& host, int family, int flags, SteadyClock::time_point deadline,
                    const CancelFlag& cancel) {
    Abandoned().FreeFinished();
    if (cancel.IsCancelled())
        return {SocketError::Cancelled(), nullptr};
    const wxScopedCharBuffer utf8 = host.utf8_str();
    auto lookup = std::make_unique<PendingLookup>(std::string(utf8.data(), utf8.length()), family, flags);
    gaicb* requests[] = {&lookup->request};
    const int started = getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr);
    if (started != 0)
        return {SocketError::FromResolver(started, errno), nullptr};

    while (lookup->Running()) {
        if (cancel.IsCancelled()) {
            GiveUp(std::move(lookup));
            return {SocketError::Cancelled(), nullptr};
        }
        const auto slice = NextWaitSlice(deadline);
        if (slice.count() == 0) {
            GiveUp(std::move(lookup));
            return {SocketError::FromErrno(ETIMEDOUT), nullptr};
        }
        const timespec wait{0, static_cast<long>(std::chrono::nanoseconds(slice).count())};
        gai_suspend(requests, 1, &wait);
    }

    const int result = gai_error(&lookup->request);
    if (result != 0)
        return {SocketError::FromResolver(result, errno), nullptr};
    return {{}, std::move(lookup)};
}

}  // namespace

size_t GivenUpLookupsRunning() { return Abandoned().FreeFinished(); }

SocketError LookUpIPv4(const wxString& host, SteadyClock::time_point deadline, const CancelFlag& cancel,
                       sockaddr_in& address) {
    const LookupResult found = LookUp(host, AF_INET, 0, deadline, cancel);
    if (found.error.IsError())
        return found.error;
    for (const addrinfo* ai = found.lookup->request.ar_result; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            std::memcpy(&address, ai->ai_addr, sizeof(sockaddr_in));
            return {};
        }
    }
    return SocketError::FromResolver(EAI_NODATA, 0);
}

SocketError LookUpAddresses(const wxString& host, SteadyClock::time_point deadline, const CancelFlag& cancel,
                            std::vector<IpAddress>& addresses) {
    const LookupResult found = LookUp(host, AF_UNSPEC, 0, deadline, cancel);
    if (found.error.IsError())
        return found.error;
    std::vector<IpAddress> distinct;
    for (const addrinfo* ai = found.lookup->request.ar_result; ai; ai = ai->ai_next) {
        std::optional<IpAddress> address;
        if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in v4{};
            std::memcpy(&v4, ai->ai_addr, sizeof v4);
            address = IpAddress::FromV4(ntohl(v4.sin_addr.s_addr));
        } else if (ai->ai_family == AF_INET6 && ai->ai_addrlen >= sizeof(sockaddr_in6)) {
            sockaddr_in6 v6{};
            std::memcpy(&v6, ai->ai_addr, sizeof v6);
            IpAddress::V6Bytes bytes{};
            std::memcpy(bytes.data(), v6.sin6_addr.s6_addr, bytes.size());
            address = IpAddress::FromV6(bytes);
        }
        if (address && std::find(distinct.begin(), distinct.end(), *address) == distinct.end())
            distinct.push_back(*address);
    }
    if (distinct.empty())
        return SocketError::FromResolver(EAI_NODATA, 0);
    addresses = std::move(distinct);
    return {};
}

SocketError LookUpCanonicalName(const wxString& host, SteadyClock::time_point deadline, const CancelFlag& cancel,
                                wxString& name) {
    const LookupResult found = LookUp(host, AF_UNSPEC, AI_CANONNAME, deadline, cancel);
    if (found.error.IsError())
        return found.error;
    const addrinfo* first = found.lookup->request.ar_result;
    if (!first || !first->ai_canonname)
        return SocketError::FromResolver(EAI_NODATA, 0);
    name = wxString::FromUTF8(first->ai_canonname);
    return {};
}
