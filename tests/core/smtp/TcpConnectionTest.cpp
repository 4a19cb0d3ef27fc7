#include "core/smtp/TcpConnection.h"

#include "support/SmtpPeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using std::chrono::seconds;

SteadyClock::time_point In(seconds s) { return SteadyClock::now() + s; }

// A listener whose accept queue is full: the kernel drops further
// connection requests, so a connect to it waits until its time-out.
class FullListener {
public:
    FullListener() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        listen(m_listener, 0);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        m_queued = socket(AF_INET, SOCK_STREAM, 0);
        connect(m_queued, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~FullListener() {
        close(m_queued);
        close(m_listener);
    }
    uint16_t port = 0;

private:
    int m_listener = -1;
    int m_queued = -1;
};

TEST(TcpConnection, ConnectsAndTalksToALoopbackServer) {
    SmtpPeer peer;
    ASSERT_TRUE(peer.Running()) << peer.Error();
    TcpConnection connection;
    ASSERT_FALSE(connection.Connect("localhost", peer.Port(), In(seconds(5)), nullptr).IsError());
    std::string greeting;
    EXPECT_EQ(connection.ReceiveSome(greeting, 4096, In(seconds(5)), nullptr),
              TcpConnection::IoResult::Done);
    EXPECT_EQ(greeting.substr(0, 4), "220 ");
    EXPECT_EQ(connection.SendAll("QUIT\r\n", In(seconds(5)), nullptr), TcpConnection::IoResult::Done);
}

TEST(TcpConnection, ReportsARefusedConnection) {
    TcpConnection connection;
    const SocketError error = connection.Connect("127.0.0.1", FreeLoopbackPort(), In(seconds(5)), nullptr);
    EXPECT_EQ(SocketErrorText(error), "The attempt to connect was forcefully rejected.\n");
    EXPECT_FALSE(connection.IsOpen());
}

TEST(TcpConnection, ReportsAHostThatCannotBeFound) {
    TcpConnection connection;
    const SocketError error = connection.Connect("no-such-host.invalid", 25, In(seconds(10)), nullptr);
    EXPECT_EQ(error.source, SocketError::Source::Resolver);
    EXPECT_EQ(SocketErrorText(error), "Authoritative Answer Host not found.\n");
}

TEST(TcpConnection, GivesUpConnectingAtTheDeadlineAndKeepsTheCallerAlive) {
    FullListener listener;
    int keepAlives = 0;
    TcpConnection connection;
    const auto started = SteadyClock::now();
    const SocketError error =
        connection.Connect("127.0.0.1", listener.port, In(seconds(1)), [&] { ++keepAlives; });
    EXPECT_EQ(SocketErrorText(error), "Attempt timed out without establishing a connection.\n");
    EXPECT_LT(SteadyClock::now() - started, seconds(5));
    EXPECT_GE(keepAlives, 5);
}

TEST(TcpConnection, ReceiveEndsAtTheDeadlineOrWhenThePeerCloses) {
    SmtpPeer peer;
    ASSERT_TRUE(peer.Running()) << peer.Error();
    TcpConnection connection;
    ASSERT_FALSE(connection.Connect("127.0.0.1", peer.Port(), In(seconds(5)), nullptr).IsError());
    std::string bytes;
    ASSERT_EQ(connection.ReceiveSome(bytes, 4096, In(seconds(5)), nullptr), TcpConnection::IoResult::Done);

    int keepAlives = 0;
    EXPECT_EQ(connection.ReceiveSome(bytes, 4096, In(seconds(1)), [&] { ++keepAlives; }),
              TcpConnection::IoResult::TimedOut);
    EXPECT_GE(keepAlives, 5);

    ASSERT_EQ(connection.SendAll("QUIT\r\n", In(seconds(5)), nullptr), TcpConnection::IoResult::Done);
    TcpConnection::IoResult result;
    do
        result = connection.ReceiveSome(bytes, 4096, In(seconds(5)), nullptr);
    while (result == TcpConnection::IoResult::Done);
    EXPECT_EQ(result, TcpConnection::IoResult::Closed);
}

}  // namespace
