#include "core/whois/SocketErrorName.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <netdb.h>

TEST(SocketErrorName, NamesTheSocketLayersErrorsInTheClassicWords) {
    EXPECT_EQ(SocketErrorName(SocketError::FromErrno(ETIMEDOUT)), "wxSOCKET_TIMEDOUT  ");
    EXPECT_EQ(SocketErrorName(SocketError::FromErrno(ECONNREFUSED)), "wxSOCKET_IOERR ");
    EXPECT_EQ(SocketErrorName(SocketError::FromErrno(ENETUNREACH)), "wxSOCKET_IOERR ");
    EXPECT_EQ(SocketErrorName(SocketError::FromErrno(EADDRNOTAVAIL)), "wxSOCKET_INVADDR ");
    EXPECT_EQ(SocketErrorName(SocketError::FromErrno(ENOTSOCK)), "wxSOCKET_INVSOCK ");
    EXPECT_EQ(SocketErrorName(SocketError::FromErrno(EWOULDBLOCK)), "wxSOCKET_WOULDBLOCK  ");
    EXPECT_EQ(SocketErrorName(SocketError::FromErrno(ENOBUFS)), "wxSOCKET_MEMERR  ");
    EXPECT_EQ(SocketErrorName(SocketError::FromErrno(EISCONN)), "wxSOCKET_INVOP ");
    EXPECT_EQ(SocketErrorName(SocketError::FromResolver(EAI_NONAME, 0)), "wxSOCKET_NOHOST ");
    EXPECT_EQ(SocketErrorName(SocketError()), "");
    EXPECT_EQ(SocketErrorName(SocketError::Cancelled()), "");
}
