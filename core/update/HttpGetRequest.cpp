#include "core/update/HttpGetRequest.h"

#include "core/text/TextBytes.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <memory>

#include <sys/stat.h>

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
    CurlTransfer transfer;
    CURL* easy = transfer.Handle();
    if (!easy)
        return;
    if (!options.caFile.empty() && !TrustCaFile(easy, options.caFile))
        return;
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        options.accept.empty() ? nullptr : curl_slist_append(nullptr, ("Accept: " + options.accept).c_str()),
        &curl_slist_free_all);
    if (headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    const std::string address = url.utf8_string();
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kHttpUserAgent);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpGetRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Neither the address nor a redirect may reach a file, a mail server or
    // anything else; an https address is never followed to plain http.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttpsAddress(address) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connect.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(limits.total.count()));
    // Refused before a byte arrives when the server announces the size.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpGetRequest::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);

    const CurlTransfer::Result result = transfer.Perform(cancel);
    m_cancelled = result.stopped;
    m_result = result.code;
    m_tooLarge = m_tooLarge || m_result == CURLE_FILESIZE_EXCEEDED;
    m_detail = result.detail;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &m_status);
    const char* finalUrl = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
        m_finalUrl = finalUrl;
}

bool HttpGetRequest::TrustCaFile(CURL* easy, const wxString& caFile) {
    // Opened by libcurl without a bound: a FIFO or a device would hold the
    // thread where no cancel reaches it.
    struct stat info {};
    if (stat(caFile.fn_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        m_result = CURLE_SSL_CACERT_BADFILE;
        m_detail = wxString::Format(_("the certificate authorities file %s is no readable file"), caFile).utf8_string();
        return false;
    }
    const CURLcode set = curl_easy_setopt(easy, CURLOPT_CAINFO, Utf8Bytes(caFile).c_str());
    if (set != CURLE_OK) {
        m_result = set;
        m_detail = curl_easy_strerror(set);
        return false;
    }
    return true;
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
    const auto got = static_cast<uint64_t>(received);
    if (!request.m_progress || got == request.m_reported || now - request.m_lastProgress < kProgressInterval)
        return 0;
    request.m_reported = got;
    request.m_lastProgress = now;
    request.m_progress(got, expected > 0 ? static_cast<uint64_t>(expected) : 0);
    return 0;
}
