// The report session with the sender's mail server, spoken by libcurl:
// greeting, EHLO, STARTTLS or TLS from the start, a login when the sender
// has one, MAIL FROM, RCPT TO for each envelope recipient, DATA, the mail
// text and QUIT. The first refusal, closed connection, time-out, refused
// login or untrusted certificate ends the session.
#pragma once

#include "core/net/Waiting.h"
#include "core/smtp/SmtpDataLine.h"
#include "core/smtp/SmtpOutcome.h"
#include "core/smtp/SmtpSecurity.h"
#include "core/smtp/SmtpTimeouts.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// The caller's side of a session: where its texts go and where the mail
// text comes from. Called from within the session only, on the thread that
// runs it.
class SmtpSessionObserver {
public:
    virtual ~SmtpSessionObserver() = default;
    // A line written or a reply read, as a text for the logs; a login's
    // secret is masked.
    virtual void Log(const wxString& text) = 0;
    // What the session does now, for a status line.
    virtual void Progress(const wxString& text) = 0;
    // The mail text, asked for once the server has accepted DATA.
    // connectedAt is when the connection was made.
    virtual std::vector<SmtpDataLine> MailText(const wxDateTime& connectedAt) = 0;
};

struct SmtpSessionRequest {
    wxString server;
    uint16_t port = 25;
    SmtpSecurity security = SmtpSecurity::None;
    wxString user;  // no login when empty
    wxString password;
    wxString heloName;  // for EHLO; found out by the session when empty
    wxString fromAddress;                // bare, no angle brackets
    std::vector<wxString> recipients;    // bare; every envelope recipient
    wxString startTimeStamp;  // shown in the "Connecting to" line
    wxString caFile;          // trusted authorities; the system's when empty
    SmtpTimeouts timeouts;
};

// Sends the report; cancel ends any wait at once (the report is then not
// sent).
SmtpOutcome RunSmtpSession(const SmtpSessionRequest& request, SmtpSessionObserver& observer,
                           const CancelFlag& cancel);

// Tries the account without sending anything: connects, says hello, starts
// TLS and logs in as the request says, asks NOOP and quits.
SmtpOutcome CheckSmtpAccount(const SmtpSessionRequest& request, SmtpSessionObserver& observer,
                             const CancelFlag& cancel);

// What a passed check proved, in plain words.
wxString DescribeSmtpCheck(const SmtpSessionRequest& request);
