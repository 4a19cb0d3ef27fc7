/*
 * Opens a non-blocking IPv4 stream socket and moves bytes over it. Sending and receiving try the
 * call first and wait in poll only when it cannot proceed, so the deadline counts only while the
 * socket is not ready. The waits run keepAlive between slices on the calling thread. The methods
 * share m_fd, where a negative value means not connected and makes both transfers return Closed.
 */
#include "core/smtp/TcpConnection.h"

#include "core/smtp/HostLookup.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

enum class WaitResult { Ready, TimedOut, Failed };

// Waits in slices until the socket is ready for `events` or the deadline
// passes; a socket error or hang-up counts as ready so the next call sees it.
WaitResult WaitForSocket(int fd, short events, SteadyClock::time_point deadline,
                         const KeepAlive& keepAlive) {
    for (;;) {
        // With 120 ms left the slices are about 50, 50 and 20 ms, then 0. The zero slice still
        // polls once, so a socket that is ready at the deadline is not reported as timed out.
        const auto slice = NextWaitSlice(deadline);
        pollfd request{fd, events, 0};
        const int ready = poll(&request, 1, static_cast<int>(slice.count()));
        if (ready > 0)
            return WaitResult::Ready;
        if (ready < 0 && errno != EINTR)
            return WaitResult::Failed;
        if (slice.count() == 0)
            return WaitResult::TimedOut;
        if (keepAlive)
            keepAlive();
    }
}

bool IsRetryable(int err) { return err == EINTR || err == EAGAIN || err == EWOULDBLOCK; }

}  // namespace

SocketError TcpConnection::Connect(const wxString& host, uint16_t port,
                                   SteadyClock::time_point deadline, const KeepAlive& keepAlive) {
    // Drops an earlier connection first; overwriting m_fd below would leak its descriptor.
    Close();
    sockaddr_in address{};
    const SocketError lookupError = LookUpIPv4(host, deadline, keepAlive, address);
    if (lookupError.IsError())
        return lookupError;
    address.sin_port = htons(port);

    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return SocketError::FromErrno(errno);
    if (connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return {};
    if (errno != EINPROGRESS) {
        // Saved before Close, because close may change errno.
        const int err = errno;
        Close();
        return SocketError::FromErrno(err);
    }

    int err = 0;
    switch (WaitForSocket(m_fd, POLLOUT, deadline, keepAlive)) {
    case WaitResult::TimedOut: err = ETIMEDOUT; break;
    case WaitResult::Failed: err = errno; break;
    case WaitResult::Ready: {
        // Readiness only says that the attempt has ended. SO_ERROR tells how, and leaves err at 0
        // on success.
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
                                               const KeepAlive& keepAlive) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        if (m_fd < 0)
            return IoResult::Closed;
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; otherwise SIGPIPE would
        // by default end the program.
        const ssize_t n = send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            // send may take only part: after 1000 of 3000 bytes, the next round offers the
            // remaining 2000.
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && !IsRetryable(errno))
            return IoResult::Closed;
        const WaitResult wait = WaitForSocket(m_fd, POLLOUT, deadline, keepAlive);
        if (wait == WaitResult::TimedOut)
            return IoResult::TimedOut;
        if (wait == WaitResult::Failed)
            return IoResult::Closed;
    }
    return IoResult::Done;
}

TcpConnection::IoResult TcpConnection::ReceiveSome(std::string& into, size_t maxBytes,
                                                   SteadyClock::time_point deadline,
                                                   const KeepAlive& keepAlive) {
    char buffer[4096];
    // maxBytes must be above zero: a zero-length recv returns 0, which would be taken for Closed
    // below.
    const size_t wanted = std::min(maxBytes, sizeof buffer);
    for (;;) {
        if (m_fd < 0)
            return IoResult::Closed;
        const ssize_t n = recv(m_fd, buffer, wanted, 0);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            return IoResult::Done;
        }
        // Zero is the peer's orderly end and does not set errno, so it is tested first.
        if (n == 0 || !IsRetryable(errno))
            return IoResult::Closed;
        const WaitResult wait = WaitForSocket(m_fd, POLLIN, deadline, keepAlive);
        if (wait == WaitResult::TimedOut)
            return IoResult::TimedOut;
        if (wait == WaitResult::Failed)
            return IoResult::Closed;
    }
}

void TcpConnection::Close() {
    if (m_fd >= 0)
        close(m_fd);
    // Makes a repeated Close harmless; the old number may by then belong to another open file.
    m_fd = -1;
}
