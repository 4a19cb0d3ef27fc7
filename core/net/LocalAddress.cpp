#include "core/net/LocalAddress.h"

#include "core/net/HostLookup.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

wxString LocalAddressToward(const wxString& host, uint16_t port, SteadyClock::time_point deadline,
                            const CancelFlag& cancel) {
    sockaddr_in server{};
    if (LookUpIPv4(host, deadline, cancel, server).IsError())
        return wxString();
    server.sin_port = htons(port);
    // Connecting a datagram socket only picks the route; no packet leaves.
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return wxString();
    sockaddr_in local{};
    socklen_t size = sizeof local;
    const bool found = connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0;
    close(fd);
    char text[INET_ADDRSTRLEN] = {};
    if (!found || !inet_ntop(AF_INET, &local.sin_addr, text, sizeof text))
        return wxString();
    return text;
}
