// The request for one SMTP session with a sender profile's account: the
// report's sending and the sender dialog's "Test" build it the same way.
#pragma once

#include "core/report/SenderProfile.h"
#include "core/secret/DesktopKeyring.h"
#include "core/smtp/SmtpSession.h"

class wxConfigBase;

// What the configuration file adds to every session: the trusted
// authorities and the time-outs.
struct SubmissionSettings {
    wxString caFile;  // the system's trust store when empty
    SmtpTimeouts timeouts;
};

SubmissionSettings ReadSubmissionSettings(const wxConfigBase& config);

// The session with the profile's server, port, security and login; no
// envelope: the caller adds sender and recipients for a report.
SmtpSessionRequest SubmissionRequest(const SenderProfile& profile, const wxString& password,
                                     const SubmissionSettings& settings, const wxString& startTimeStamp);
