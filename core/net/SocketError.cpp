#include "core/net/SocketError.h"

#include <wx/intl.h>

#include <cerrno>
#include <netdb.h>

SocketError SocketError::FromResolver(int eaiCode, int savedErrno) {
    if (eaiCode == EAI_SYSTEM)
        return FromErrno(savedErrno);
    return {Source::Resolver, eaiCode};
}

namespace {

wxString SystemErrorText(int err) {
    switch (err) {
    case EINTR: return _("The (blocking) call was canceled via WSACancelBlockingCall().\n");
    case EFAULT: return _("The namelen argument is incorrect.\n");
    case EINVAL: return _("The socket is not already bound to an address.\n");
    case EMFILE: return _("No more file descriptors are available.\n");
    case EINPROGRESS: return _("address blocking Windows Sockets operation is in progress.\n");
    case ENOTSOCK: return _("The descriptor is not a socket.\n");
    case EDESTADDRREQ: return _("address destination address is required.\n");
    case EPROTOTYPE: return _("The specified protocol is the wrong type for this socket.\n");
    case EPROTONOSUPPORT: return _("The specified protocol is not supported.\n");
    case ESOCKTNOSUPPORT: return _("Socket type is not supported in this address family.\n");
    case EAFNOSUPPORT: return _("The specified address family is not supported.\n");
    case EADDRINUSE: return _("The specified address is already in use.\n");
    case EADDRNOTAVAIL: return _("Specified address is not available from the local machine.\n");
    case ENETDOWN: return _("Network subsystem failure.\n");
    case ENETUNREACH: return _("The network can't be reached from this host at this time.\n");
    case ENOBUFS: return _("No buffer space available. The socket cannot be created.\n");
    case EISCONN: return _("The socket is already connected.\n");
    case ETIMEDOUT: return _("Attempt timed out without establishing a connection.\n");
    case ECONNREFUSED: return _("The attempt to connect was forcefully rejected.\n");
    default: return _("Unknown error.\n");
    }
}

wxString ResolverErrorText(int eaiCode) {
    switch (eaiCode) {
    case EAI_NONAME: return _("Authoritative Answer Host not found.\n");
    case EAI_AGAIN: return _("Non-Authoritative Host not found or SERVERFAIL.\n");
    case EAI_FAIL: return _("Non recoverable errors, FORMERR, REFUSED, NOTIMP.\n");
    case EAI_NODATA:
    case EAI_ADDRFAMILY: return _("Valid name, no data record of requested type.\n");
    default: return _("Unknown error.\n");
    }
}

}  // namespace

wxString SocketErrorText(const SocketError& error) {
    switch (error.source) {
    case SocketError::Source::System: return SystemErrorText(error.code);
    case SocketError::Source::Resolver: return ResolverErrorText(error.code);
    case SocketError::Source::Cancelled: return _("Interrupted by user!\n");
    case SocketError::Source::None: break;
    }
    return _("Unknown error.\n");
}
