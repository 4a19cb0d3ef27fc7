#include "core/net/TcpConnection.h"

#include "core/net/HostLookup.h"

#include <arpa/inet.h>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace {

enum class WaitResult { Ready, TimedOut, Cancelled, Failed };

// Waits in slices until the socket is ready for `events`, the deadline
// passes or the wait is cancelled; a socket error or hang-up counts as
// ready so the next call sees it.
WaitResult WaitForSocket(int fd, short events, SteadyClock::time_point deadline, const CancelFlag& cancel) {
    for (;;) {
        if (cancel.IsCancelled())
            return WaitResult::Cancelled;
        const auto slice = NextWaitSlice(deadline);
        pollfd request{fd, events, 0};
        const int ready = poll(&request, 1, static_cast<int>(slice.count()));
        if (ready > 0)
            return WaitResult::Ready;
        if (ready < 0 && errno != EINTR)
            return WaitResult::Failed;
        if (slice.count() == 0)
            return WaitResult::TimedOut;
    }
}

bool IsRetryable(int err) { return err == EINTR || err == EAGAIN || err == EWOULDBLOCK; }

}  // namespace

TcpConnection::IoResult TcpConnection::Broke(int err) {
    m_brokenBy = SocketError::FromErrno(err);
    return IoResult::Broken;
}

std::optional<TcpConnection::IoResult> TcpConnection::WaitFor(short events, SteadyClock::time_point deadline,
                                                              const CancelFlag& cancel) {
    switch (WaitForSocket(m_fd, events, deadline, cancel)) {
    case WaitResult::Ready: return std::nullopt;
    case WaitResult::TimedOut: return IoResult::TimedOut;
    case WaitResult::Cancelled: return IoResult::Cancelled;
    case WaitResult::Failed: break;
    }
    return Broke(errno);
}

SocketError TcpConnection::Connect(const wxString& host, uint16_t port,
                                   SteadyClock::time_point deadline, const CancelFlag& cancel) {
    Close();
    sockaddr_in address{};
    const SocketError lookupError = LookUpIPv4(host, deadline, cancel, address);
    if (lookupError.IsError())
        return lookupError;
    address.sin_port = htons(port);
    char dotted[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof dotted);
    m_peerAddress = dotted;

    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return SocketError::FromErrno(errno);
    if (connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return {};
    if (errno != EINPROGRESS) {
        const int err = errno;
        Close();
        return SocketError::FromErrno(err);
    }

    int err = 0;
    switch (WaitForSocket(m_fd, POLLOUT, deadline, cancel)) {
    case WaitResult::Cancelled: Close(); return SocketError::Cancelled();
    case WaitResult::TimedOut: err = ETIMEDOUT; break;
    case WaitResult::Failed: err = errno; break;
    case WaitResult::Ready: {
        socklen_t size = sizeof err;
        if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &size) != 0)
            err = errno;
        break;
    }
    }
    if (err != 0) {
        Close();
        return SocketError::FromErrno(err);
    }
    return {};
}

TcpConnection::IoResult TcpConnection::SendAll(const std::string& bytes,
                                               SteadyClock::time_point deadline,
                                               const CancelFlag& cancel) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        if (m_fd < 0)
            return IoResult::Closed;
        const ssize_t n = send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && !IsRetryable(errno))
            return Broke(errno);
        if (const std::optional<IoResult> ended = WaitFor(POLLOUT, deadline, cancel))
            return *ended;
    }
    return IoResult::Done;
}

TcpConnection::IoResult TcpConnection::ReceiveSome(std::string& into, size_t maxBytes,
                                                   SteadyClock::time_point deadline,
                                                   const CancelFlag& cancel) {
    char buffer[4096];
    const size_t wanted = std::min(maxBytes, sizeof buffer);
    for (;;) {
        if (m_fd < 0)
            return IoResult::Closed;
        const ssize_t n = recv(m_fd, buffer, wanted, 0);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            return IoResult::Done;
        }
        if (n == 0)
            return IoResult::Closed;
        if (!IsRetryable(errno))
            return Broke(errno);
        if (const std::optional<IoResult> ended = WaitFor(POLLIN, deadline, cancel))
            return *ended;
    }
}

void TcpConnection::Close() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}
