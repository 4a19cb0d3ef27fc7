/*
 * Checks the text that SocketErrorText gives for a failed socket or resolver call. A table pairs
 * error values, built by FromErrno, by FromResolver or by default construction, with the exact
 * message expected, and a single test walks it. The messages end in a line feed, which is part of
 * what is compared.
 */
#include "core/net/SocketError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <netdb.h>

namespace {

// Rows may share a text: ECONNREFUSED gives the same message straight from errno and as the cause
// behind EAI_SYSTEM.
struct ErrorCase {
    SocketError error;
    // Compared whole and also used as the trace label of a failure.
    const char* text;
};

// Every error the table names, by the BSD or resolver code of the same name.
const ErrorCase kCases[] = {
    {SocketError::FromErrno(EINTR), "The (blocking) call was canceled via WSACancelBlockingCall().\n"},
    {SocketError::FromErrno(EFAULT), "The namelen argument is incorrect.\n"},
    {SocketError::FromErrno(EINVAL), "The socket is not already bound to an address.\n"},
    {SocketError::FromErrno(EMFILE), "No more file descriptors are available.\n"},
    {SocketError::FromErrno(EINPROGRESS), "address blocking Windows Sockets operation is in progress.\n"},
    {SocketError::FromErrno(ENOTSOCK), "The descriptor is not a socket.\n"},
    {SocketError::FromErrno(EDESTADDRREQ), "address destination address is required.\n"},
    {SocketError::FromErrno(EPROTOTYPE), "The specified protocol is the wrong type for this socket.\n"},
    {SocketError::FromErrno(EPROTONOSUPPORT), "The specified protocol is not supported.\n"},
    {SocketError::FromErrno(ESOCKTNOSUPPORT), "Socket type is not supported in this address family.\n"},
    {SocketError::FromErrno(EAFNOSUPPORT), "The specified address family is not supported.\n"},
    {SocketError::FromErrno(EADDRINUSE), "The specified address is already in use.\n"},
    {SocketError::FromErrno(EADDRNOTAVAIL), "Specified address is not available from the local machine.\n"},
    {SocketError::FromErrno(ENETDOWN), "Network subsystem failure.\n"},
    {SocketError::FromErrno(ENETUNREACH), "The network can't be reached from this host at this time.\n"},
    {SocketError::FromErrno(ENOBUFS), "No buffer space available. The socket cannot be created.\n"},
    {SocketError::FromErrno(EISCONN), "The socket is already connected.\n"},
    {SocketError::FromErrno(ETIMEDOUT), "Attempt timed out without establishing a connection.\n"},
    {SocketError::FromErrno(ECONNREFUSED), "The attempt to connect was forcefully rejected.\n"},
    {SocketError::FromResolver(EAI_NONAME, 0), "Authoritative Answer Host not found.\n"},
    {SocketError::FromResolver(EAI_AGAIN, 0), "Non-Authoritative Host not found or SERVERFAIL.\n"},
    {SocketError::FromResolver(EAI_FAIL, 0), "Non recoverable errors, FORMERR, REFUSED, NOTIMP.\n"},
    {SocketError::FromResolver(EAI_NODATA, 0), "Valid name, no data record of requested type.\n"},
    // A resolver failure of the system carries its cause in errno.
    {SocketError::FromResolver(EAI_SYSTEM, ECONNREFUSED), "The attempt to connect was forcefully rejected.\n"},
    {SocketError::FromErrno(ECONNRESET), "Unknown error.\n"},
    {SocketError::FromResolver(EAI_MEMORY, 0), "Unknown error.\n"},
    {SocketError{}, "Unknown error.\n"},
};

// Three rows expect the fallback text: ECONNRESET, EAI_MEMORY and a default-constructed error. A
// code that gains a message of its own needs its row changed here.
TEST(SocketErrorText, NamesEachErrorOfTheTableAndUnknownOtherwise) {
    for (const ErrorCase& c : kCases) {
        // All rows fail on the same source line, so the trace tells which message was expected.
        SCOPED_TRACE(c.text);
        // EXPECT rather than ASSERT, so that one wrong row does not hide the rows after it. The
        // texts are plain ASCII, so their conversion to wxString does not depend on the locale.
        EXPECT_EQ(SocketErrorText(c.error), wxString(c.text));
    }
}

}  // namespace
