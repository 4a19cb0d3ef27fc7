// One connection to the user's IMAP server. libcurl connects, secures it
// (TLS from the start, or STARTTLS that must succeed) and logs in; the
// program's own commands then go over the connection libcurl made, and
// their replies are read literal by literal (ImapResponseReader), since
// libcurl hands a command's literals on as protocol lines. Every wait is
// bounded by ImapLimits and ended by the cancel flag. Nothing is logged:
// libcurl's verbose output, which would show the login, stays off.
#pragma once

#include "core/mailbox/ImapAccount.h"
#include "core/mailbox/ImapResponseReader.h"
#include "core/net/Waiting.h"

#include <curl/curl.h>

#include <functional>
#include <string>

struct ImapStep {
    bool ok = false;
    bool cancelled = false;
    wxString problem;  // for the user, when not ok and not cancelled
};

class ImapConnection {
public:
    ImapConnection(const ImapLimits& limits, const CancelFlag& cancel);
    ~ImapConnection();
    ImapConnection(const ImapConnection&) = delete;
    ImapConnection& operator=(const ImapConnection&) = delete;

    ImapStep Open(const ImapAccount& account);

    // Sends the command (without tag and line end) and hands each untagged
    // reply to onReply, until the server completes it. A reply may carry
    // at most maxLiteralBytes of literals; at most maxReplies come before
    // the completion. A command the server refuses leaves the connection
    // open; once it breaks (or is cancelled), nothing more is sent.
    using OnReply = std::function<void(const ImapResponse&)>;
    ImapStep Run(const std::string& command, size_t maxLiteralBytes, size_t maxReplies, const OnReply& onReply);

private:
    ImapStep Send(const std::string& bytes);
    // The next reply, waiting for it within the bounds.
    ImapStep Receive(ImapResponse& reply);
    // Waits until the socket can be read (or written), a slice at a time.
    ImapStep WaitForSocket(bool forWriting, SteadyClock::time_point deadline);
    ImapStep Broken(const wxString& problem);

    const ImapLimits m_limits;
    const CancelFlag& m_cancel;
    CURLM* m_multi = nullptr;
    CURL* m_easy = nullptr;
    bool m_open = false;
    unsigned m_tags = 0;
    char m_error[CURL_ERROR_SIZE] = {};
    ImapResponseReader m_reader;
};
