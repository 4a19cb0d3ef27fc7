// Why a socket call or a host lookup failed, and the text the user sees
// for it. The texts name the classic Windows Sockets errors; the BSD error
// of the same name (without "WSA") maps to the same text.
#pragma once

#include <wx/string.h>

struct SocketError {
    enum class Source { None, System, Resolver };

    Source source = Source::None;
    int code = 0;  // errno for System, an EAI_* value for Resolver

    static SocketError FromErrno(int err) { return {Source::System, err}; }
    // A resolver code; EAI_SYSTEM carries its cause in errno, passed here.
    static SocketError FromResolver(int eaiCode, int savedErrno);

    bool IsError() const { return source != Source::None; }
};

// The text for an error, ending in a line feed; "Unknown error.\n" for
// anything the table does not name.
wxString SocketErrorText(const SocketError& error);
