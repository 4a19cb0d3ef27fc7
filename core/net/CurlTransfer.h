// One libcurl transfer (SMTP submission, an HTTP download) driven from the
// calling thread in slices of at most kWaitSlice, so that the cancel flag
// ends it at once wherever it waits: name lookup, connection, TLS handshake
// or a silent server. libcurl's global set-up is made once at the start of
// the program (see CurlGlobal.h).
#pragma once

#include "core/net/Waiting.h"

#include <curl/curl.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CurlTransfer {
public:
    // Everything libcurl says and hears: header lines in and out, data in
    // and out, and its own remarks, as they pass.
    using DebugHook = std::function<void(curl_infotype kind, std::string_view bytes)>;
    // Asked between slices; false ends the transfer as a cancel does.
    using KeepGoing = std::function<bool()>;

    struct Result {
        CURLcode code = CURLE_OK;
        bool stopped = false;  // ended by the cancel flag or KeepGoing
        bool refused = false;  // an option was refused (see Set): nothing was connected
        std::string detail;    // libcurl's own words on a failure
        long osErrno = 0;      // the system's error of a failed connection
    };

    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Sets an option of the transfer. The first option libcurl refuses is
    // kept, and Perform then ends at once with that refusal, before anything
    // is connected: a security choice libcurl did not take (TLS, the checks
    // of the certificate, the protocols allowed) must never leave the
    // transfer plainer than asked.
    template <typename Value>
    void Set(CURLoption option, Value value) {
        const CURLcode code = m_easy ? curl_easy_setopt(m_easy, option, value) : CURLE_FAILED_INIT;
        if (code != CURLE_OK && !m_refusal)
            m_refusal = Refusal{option, code};
    }

    // For what the transfer found out (curl_easy_getinfo); options go
    // through Set, and Perform runs it.
    CURL* Handle() const { return m_easy; }
    void SetDebugHook(DebugHook hook);

    // Runs the transfer until it ends, cancel is raised or keepGoing says no.
    Result Perform(const CancelFlag& cancel, const KeepGoing& keepGoing = {});

private:
    static int OnDebug(CURL*, curl_infotype kind, char* data, size_t size, void* self);
    static int OnSocketOpened(void* self, curl_socket_t socket, curlsocktype purpose);
    static int OnSocketClosing(void* self, curl_socket_t socket);
    // Cuts the connections of a stopped transfer, so that nothing more of
    // it reaches the server (libcurl would otherwise end a mail it was
    // sending as if it were whole).
    void CutConnections();

    struct Refusal {
        CURLoption option;
        CURLcode code;
    };

    CURL* m_easy = nullptr;
    std::optional<Refusal> m_refusal;
    std::vector<curl_socket_t> m_sockets;
    DebugHook m_debugHook;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

// Host and port as a URL's authority: an IPv6 address goes in brackets.
std::string UrlAuthority(const std::string& host, unsigned port);
