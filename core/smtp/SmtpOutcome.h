// How a report session ended: delivered, or which step failed and why.
#pragma once

#include "core/net/SocketError.h"

#include <wx/string.h>

#include <chrono>

enum class SmtpStep { Connect, Greeting, Helo, MailFrom, RcptTo, Data, Content, EndOfData };

enum class SmtpFailure {
    None,          // the server accepted the mail
    Socket,        // lookup or connection failed: see socketError
    Refused,       // the server answered with another code: see reply
    Closed,        // the connection was closed or broke
    TimedOut,      // no whole reply before the time-out: see waited
    ReplyTooLong,  // the server sent more than a reply may hold
    Cancelled,     // the user stopped the session
};

struct SmtpOutcome {
    SmtpFailure failure = SmtpFailure::None;
    SmtpStep step = SmtpStep::Connect;
    wxString recipient;   // the refused recipient, for RcptTo
    wxString reply;       // the server's reply text, for Refused
    SocketError socketError;
    std::chrono::seconds waited{0};

    bool Delivered() const { return failure == SmtpFailure::None; }
};

// What to tell the user about a failed session: that nothing was sent,
// the step, and the server's answer or the cause.
wxString DescribeSmtpFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port);
