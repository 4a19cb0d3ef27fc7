#include "core/net/HostLookup.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <netdb.h>
#include <string>
#include <vector>

namespace {

// One asynchronous lookup. The resolver works on it in the background, so
// it must stay in place until the resolver is done with it.
struct PendingLookup {
    explicit PendingLookup(std::string hostName) : name(std::move(hostName)) {
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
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

// Lookups given up at their deadline that the resolver could not cancel.
// They are freed once it has finished with them. Never destroyed, so the
// resolver cannot outlive their memory at exit.
std::vector<std::unique_ptr<PendingLookup>>& AbandonedLookups() {
    static auto* lookups = new std::vector<std::unique_ptr<PendingLookup>>;
    return *lookups;
}

void FreeFinishedAbandonedLookups() {
    auto& lookups = AbandonedLookups();
    for (auto it = lookups.begin(); it != lookups.end();)
        it = (*it)->Running() ? it + 1 : lookups.erase(it);
}

void GiveUp(std::unique_ptr<PendingLookup> lookup) {
    if (gai_cancel(&lookup->request) != EAI_CANCELED && lookup->Running())
        AbandonedLookups().push_back(std::move(lookup));
}

}  // namespace

SocketError LookUpIPv4(const wxString& host, SteadyClock::time_point deadline, const CancelFlag& cancel,
                       sockaddr_in& address) {
    FreeFinishedAbandonedLookups();
    const wxScopedCharBuffer utf8 = host.utf8_str();
    auto lookup = std::make_unique<PendingLookup>(std::string(utf8.data(), utf8.length()));
    gaicb* requests[] = {&lookup->request};
    const int started = getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr);
    if (started != 0)
        return SocketError::FromResolver(started, errno);

    while (lookup->Running()) {
        if (cancel.IsCancelled()) {
            GiveUp(std::move(lookup));
            return SocketError::Cancelled();
        }
        const auto slice = NextWaitSlice(deadline);
        if (slice.count() == 0) {
            GiveUp(std::move(lookup));
            return SocketError::FromErrno(ETIMEDOUT);
        }
        const timespec wait{0, static_cast<long>(std::chrono::nanoseconds(slice).count())};
        gai_suspend(requests, 1, &wait);
    }

    const int result = gai_error(&lookup->request);
    if (result != 0)
        return SocketError::FromResolver(result, errno);
    for (const addrinfo* ai = lookup->request.ar_result; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            std::memcpy(&address, ai->ai_addr, sizeof(sockaddr_in));
            return {};
        }
    }
    return SocketError::FromResolver(EAI_NODATA, 0);
}
