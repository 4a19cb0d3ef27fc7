// The report session: greeting, HELO, MAIL FROM, RCPT TO for each
// recipient, DATA, the mail text, the end of the data and QUIT. Each reply
// is read whole and its code checked; the first refusal, closed connection
// or time-out ends the session (with QUIT where the connection stands).
#pragma once

#include "core/net/Waiting.h"
#include "core/smtp/SmtpDataLine.h"
#include "core/smtp/SmtpOutcome.h"
#include "core/smtp/SmtpTimeouts.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The caller's side of a session: where its texts go and where the mail
// text comes from. Called from within RunSmtpSession only, on the thread
// that runs the session.
class SmtpSessionObserver {
public:
    virtual ~SmtpSessionObserver() = default;
    // A line written (unless marked not logged) or a reply read, as a text
    // for the logs.
    virtual void Log(const wxString& text) = 0;
    // What the session does now, for a status line.
    virtual void Progress(const wxString& text) = 0;
    // The mail text, asked for once the server has accepted DATA.
    // dateText is the time stamp taken when the connection was made.
    virtual std::vector<SmtpDataLine> MailText(const wxString& dateText) = 0;
};

struct SmtpSessionRequest {
    wxString server;
    uint16_t port = 25;
    wxString heloName;
    wxString fromAddress;
    std::vector<wxString> recipients;
    wxString startTimeStamp;  // shown in the "Connecting to" line
    SmtpTimeouts timeouts;
};

// Runs the whole session; cancel ends any wait at once (a report is then
// not sent).
SmtpOutcome RunSmtpSession(const SmtpSessionRequest& request, SmtpSessionObserver& observer,
                           const CancelFlag& cancel);

// Text as it goes on the wire (UTF-8).
std::string WireBytes(const wxString& text);
