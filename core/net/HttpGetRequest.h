// One HTTP GET (the registry file, the version check) over libcurl, run on
// the caller's thread and ended at once by its cancel flag. Every wait is
// bounded by HttpLimits: the connection, a silent server, the whole
// transfer with its redirects and the size of the body. Redirects are
// followed as HttpStep.h allows (within the scheme family of the address,
// to web ports only); other schemes are never fetched.
#pragma once

#include "core/net/CurlTransfer.h"
#include "core/net/HttpLimits.h"
#include "core/net/TlsTrust.h"

#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the program calls itself to the servers it asks.
extern const char* const kHttpUserAgent;

// "12 KB of 74 KB", or "12 KB" when the size is not known.
wxString DownloadedText(uint64_t received, uint64_t expected);

struct HttpGetOptions {
    // The certificate authorities to trust instead of the system's (a PEM
    // file, `[Tls] CaFile`); empty for the system's. One that is no regular
    // file ends the request before anything is sent.
    wxString caFile;
    // The Accept header ("application/rdap+json"); empty for libcurl's.
    std::string accept;
};

class HttpGetRequest {
public:
    // Bytes received so far, and the size the server announced (0 when it
    // named none); called on the caller's thread at most every tenth of a
    // second while bytes arrive, and once more with the last numbers when
    // those went unreported.
    using Progress = std::function<void(uint64_t received, uint64_t expected)>;

    // Performs the GET before it returns.
    HttpGetRequest(const wxString& url, const HttpLimits& limits, const CancelFlag& cancel,
                   const Progress& progress = {}, const HttpGetOptions& options = {});

    // libcurl's result; CURLE_OK also for an HTTP error status.
    CURLcode Result() const { return m_result; }
    bool Cancelled() const { return m_cancelled; }
    // The body grew past HttpLimits::maxBytes and the transfer was ended
    // (Result() then reports it as libcurl's error).
    bool TooLarge() const { return m_tooLarge; }
    // The status of the last answer; 0 when there was none.
    long HttpStatus() const { return m_status; }
    // The server's answer: the transfer ran to its end with a status below
    // 400 (a redirect is followed or fails, so never the last status).
    bool Answered() const { return !m_cancelled && m_result == CURLE_OK && m_status > 0 && m_status < 400; }
    const std::string& Body() const { return m_body; }
    // libcurl's words on a failure; empty otherwise.
    const std::string& Detail() const { return m_detail; }
    // The address the last answer came from, after redirects.
    const std::string& FinalUrl() const { return m_finalUrl; }
    // The pause the last answer asked for (Retry-After, in seconds or as a
    // date), when it named one.
    std::optional<std::chrono::seconds> RetryAfter() const { return m_retryAfter; }

private:
    // One transfer of the address, without following it elsewhere; the
    // Location header of its answer, if it sent one.
    std::optional<std::string> PerformOne(const std::string& address, const std::string& first,
                                          SteadyClock::time_point deadline, const CancelFlag& cancel,
                                          const AuthoritiesFile& authorities, const HttpGetOptions& options);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t);

    const HttpLimits m_limits;
    const Progress m_progress;
    SteadyClock::time_point m_lastProgress{};
    uint64_t m_received = 0;  // as libcurl last told
    uint64_t m_expected = 0;
    uint64_t m_reported = 0;  // as the progress was last told
    std::string m_body;
    CURLcode m_result = CURLE_FAILED_INIT;
    bool m_cancelled = false;
    bool m_tooLarge = false;
    long m_status = 0;
    std::string m_detail;
    std::string m_finalUrl;
    std::optional<std::chrono::seconds> m_retryAfter;
};
