#include "core/net/HttpGetRequest.h"

#include "core/net/HttpStep.h"
#include "core/net/TlsTrust.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <memory>

const char* const kHttpUserAgent = "Vantrel";

namespace {

constexpr std::chrono::milliseconds kProgressInterval{100};

bool IsHttpsAddress(const std::string& url) {
    return url.size() >= 8 && wxString::FromUTF8(url.substr(0, 8)).Lower() == "https://";
}

wxString SizeText(uint64_t bytes) {
    return wxFileName::GetHumanReadableSize(wxULongLong(bytes), "0", 1, wxSIZE_CONV_IEC);
}

}  // namespace

wxString DownloadedText(uint64_t received, uint64_t expected) {
    if (expected == 0)
        return SizeText(received);
    return wxString::Format(_("%s of %s"), SizeText(received), SizeText(expected));
}

HttpGetRequest::HttpGetRequest(const wxString& url, const HttpLimits& limits, const CancelFlag& cancel,
                               const Progress& progress, const HttpGetOptions& options)
    : m_limits(limits), m_progress(progress) {
    AuthoritiesFile authorities;
    if (!options.caFile.empty()) {
        authorities = ReadAuthoritiesFile(options.caFile);
        if (!authorities.problem.empty()) {
            m_result = CURLE_SSL_CACERT_BADFILE;
            m_detail = authorities.problem.utf8_string();
            return;
        }
    }
    // Every redirect is one more transfer, checked here before it is
    // made, all of them within the one total bound.
    const std::string first = url.utf8_string();
    const auto deadline = SteadyClock::now() + limits.total;
    std::string address = first;
    for (int redirects = 0;; ++redirects) {
        const std::optional<std::string> location = PerformOne(address, first, deadline, cancel, authorities, options);
        if (m_cancelled || m_result != CURLE_OK)
            return;
        const HttpStep step = NextHttpStep(first, address, m_status, location, redirects);
        if (step.kind == HttpStep::Kind::Answer)
            return;
        m_body.clear();
        if (step.kind == HttpStep::Kind::Fail) {
            m_result = step.code;
            m_detail = step.problem;
            return;
        }
        address = step.url;
    }
}

std::optional<std::string> HttpGetRequest::PerformOne(const std::string& address, const std::string& first,
                                                      SteadyClock::time_point deadline, const CancelFlag& cancel,
                                                      const AuthoritiesFile& authorities,
                                                      const HttpGetOptions& options) {
    m_finalUrl = address;
    m_status = 0;
    m_received = m_expected = m_reported = 0;
    CurlTransfer transfer;
    curl_blob blob{const_cast<char*>(authorities.bytes.data()), authorities.bytes.size(), CURL_BLOB_COPY};
    if (!options.caFile.empty())
        transfer.Set(CURLOPT_CAINFO_BLOB, &blob);
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        options.accept.empty() ? nullptr : curl_slist_append(nullptr, ("Accept: " + options.accept).c_str()),
        &curl_slist_free_all);
    if (headers)
        transfer.Set(CURLOPT_HTTPHEADER, headers.get());
    transfer.Set(CURLOPT_URL, address.c_str());
    transfer.Set(CURLOPT_USERAGENT, kHttpUserAgent);
    transfer.Set(CURLOPT_WRITEFUNCTION, &HttpGetRequest::OnBody);
    transfer.Set(CURLOPT_WRITEDATA, this);
    // Neither the address nor a redirect may reach a file, a mail server or
    // anything else; an https address is never followed to plain http.
    transfer.Set(CURLOPT_PROTOCOLS_STR, IsHttpsAddress(first) ? "https" : "http,https");
    transfer.Set(CURLOPT_FOLLOWLOCATION, 0L);
    transfer.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_limits.connect.count()));
    transfer.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    transfer.Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_limits.stall.count()));
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    transfer.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(left.count(), 1)));
    // Refused before a byte arrives when the server announces the size.
    transfer.Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxBytes));
    transfer.Set(CURLOPT_NOPROGRESS, 0L);
    transfer.Set(CURLOPT_XFERINFOFUNCTION, &HttpGetRequest::OnProgress);
    transfer.Set(CURLOPT_XFERINFODATA, this);

    const CurlTransfer::Result result = transfer.Perform(cancel);
    // The reports come at most every tenth of a second, so the last bytes
    // may have gone unreported: whoever shows the progress shows the end.
    if (m_progress && !result.stopped && m_received != m_reported)
        m_progress(m_received, m_expected);
    m_cancelled = result.stopped;
    m_result = result.code;
    m_tooLarge = m_tooLarge || m_result == CURLE_FILESIZE_EXCEEDED;
    m_detail = result.detail;
    std::optional<std::string> location;
    if (CURL* easy = transfer.Handle()) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &m_status);
        curl_off_t retryAfter = 0;
        m_retryAfter.reset();
        if (curl_easy_getinfo(easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
            m_retryAfter = std::chrono::seconds(retryAfter);
        curl_header* header = nullptr;
        if (curl_easy_header(easy, "Location", 0, CURLH_HEADER, -1, &header) == CURLHE_OK && header)
            location = header->value;
    }
    return location;
}

size_t HttpGetRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<HttpGetRequest*>(self);
    const size_t bytes = size * count;
    if (bytes > request.m_limits.maxBytes - request.m_body.size()) {
        request.m_tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    request.m_body.append(data, bytes);
    return bytes;
}

int HttpGetRequest::OnProgress(void* self, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    auto& request = *static_cast<HttpGetRequest*>(self);
    const auto now = SteadyClock::now();
    request.m_received = static_cast<uint64_t>(received);
    request.m_expected = expected > 0 ? static_cast<uint64_t>(expected) : 0;
    if (!request.m_progress || request.m_received == request.m_reported ||
        now - request.m_lastProgress < kProgressInterval)
        return 0;
    request.m_reported = request.m_received;
    request.m_lastProgress = now;
    request.m_progress(request.m_received, request.m_expected);
    return 0;
}
