#include "core/whois/SocketErrorName.h"

#include <cerrno>

namespace {

wxString SystemErrorName(int err) {
    switch (err) {
    case 0: return wxString();
    case EINPROGRESS:
    case EALREADY:
    case EISCONN:
    case ENOTCONN: return "wxSOCKET_INVOP ";
    case EINVAL:
    case EADDRNOTAVAIL:
    case EAFNOSUPPORT:
    case EDESTADDRREQ: return "wxSOCKET_INVADDR ";
    case EBADF:
    case ENOTSOCK: return "wxSOCKET_INVSOCK ";
    case EAGAIN: return "wxSOCKET_WOULDBLOCK  ";
    case ETIMEDOUT: return "wxSOCKET_TIMEDOUT  ";
    case ENOMEM:
    case ENOBUFS:
    case EMFILE:
    case ENFILE: return "wxSOCKET_MEMERR  ";
    default: return "wxSOCKET_IOERR ";  // refused, reset, unreachable, ...
    }
}

}  // namespace

wxString SocketErrorName(const SocketError& error) {
    switch (error.source) {
    case SocketError::Source::System: return SystemErrorName(error.code);
    case SocketError::Source::Resolver: return "wxSOCKET_NOHOST ";
    case SocketError::Source::Cancelled:
    case SocketError::Source::None: break;
    }
    return wxString();
}

