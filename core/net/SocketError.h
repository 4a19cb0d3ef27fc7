// Why a socket call or a host lookup failed, and the text the user sees
// for it. The texts name the classic Windows Sockets errors; the BSD error
// of the same name (without "WSA") maps to the same text. A wait ended by
// its cancel flag is an error of its own.
#pragma once

#include <wx/string.h>

struct SocketError {
    enum class Source { None, System, Resolver, Cancelled };

    Source source = Source::None;
    int code = 0;  // errno for System, an EAI_* value for Resolver

    static SocketError FromErrno(int err) { return {Source::System, err}; }
    // A resolver code; EAI_SYSTEM carries its cause in errno, passed here.
    static SocketError FromResolver(int eaiCode, int savedErrno);
    static SocketError Cancelled() { return {Source::Cancelled, 0}; }

    bool IsError() const { return source != Source::None; }
    bool IsCancelled() const { return source == Source::Cancelled; }
};

// The text for an error, ending in a line feed; "Unknown error.\n" for
// anything the table does not name.
wxString SocketErrorText(const SocketError& error);
