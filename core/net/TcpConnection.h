// One IPv4 TCP connection to a server. Every wait ends at a deadline or as
// soon as the caller's cancel flag is raised. The socket is closed when the
// object goes.
#pragma once

#include "core/net/SocketError.h"
#include "core/net/Waiting.h"

#include <cstdint>
#include <optional>
#include <string>

class TcpConnection {
public:
    // Closed: the peer ended the connection in order. Broken: it failed
    // (reset, a read or write error); BrokenBy() says why.
    enum class IoResult { Done, Closed, Broken, TimedOut, Cancelled };

    TcpConnection() = default;
    ~TcpConnection() { Close(); }
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Looks the host up and connects, both before the deadline.
    SocketError Connect(const wxString& host, uint16_t port, SteadyClock::time_point deadline,
                        const CancelFlag& cancel);
    // The dotted address Connect reached; empty before.
    const wxString& PeerAddress() const { return m_peerAddress; }

    // Writes all bytes. A peer that stops reading until the deadline gives
    // TimedOut; a reset connection Broken.
    IoResult SendAll(const std::string& bytes, SteadyClock::time_point deadline,
                     const CancelFlag& cancel);

    // Waits for data and appends what arrived, at most maxBytes. Closed when
    // the peer has closed the connection, Broken when it failed.
    IoResult ReceiveSome(std::string& into, size_t maxBytes, SteadyClock::time_point deadline,
                         const CancelFlag& cancel);

    // The system's error of the last Broken result.
    SocketError BrokenBy() const { return m_brokenBy; }

    bool IsOpen() const { return m_fd >= 0; }
    void Close();

private:
    IoResult Broke(int err);
    // Nothing when the socket is ready for events, else how the wait ended.
    std::optional<IoResult> WaitFor(short events, SteadyClock::time_point deadline, const CancelFlag& cancel);

    int m_fd = -1;
    SocketError m_brokenBy;
    wxString m_peerAddress;
};
