#include "core/net/CurlTransfer.h"

#include <algorithm>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace {

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The easy handle belongs to the multi handle for one Perform; removing it
// on every way out ends the connection (without goodbye when stopped).
class AddedHandle {
public:
    AddedHandle(CURLM* multi, CURL* easy) : m_multi(multi), m_easy(easy) { curl_multi_add_handle(multi, easy); }
    ~AddedHandle() { curl_multi_remove_handle(m_multi, m_easy); }
    AddedHandle(const AddedHandle&) = delete;
    AddedHandle& operator=(const AddedHandle&) = delete;

private:
    CURLM* m_multi;
    CURL* m_easy;
};

}  // namespace

CurlTransfer::CurlTransfer() : m_easy(curl_easy_init()) {
    Set(CURLOPT_ERRORBUFFER, m_errorBuffer);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_SOCKOPTFUNCTION, &CurlTransfer::OnSocketOpened);
    Set(CURLOPT_SOCKOPTDATA, this);
    Set(CURLOPT_CLOSESOCKETFUNCTION, &CurlTransfer::OnSocketClosing);
    Set(CURLOPT_CLOSESOCKETDATA, this);
}

int CurlTransfer::OnSocketOpened(void* self, curl_socket_t socket, curlsocktype) {
    static_cast<CurlTransfer*>(self)->m_sockets.push_back(socket);
    return CURL_SOCKOPT_OK;
}

int CurlTransfer::OnSocketClosing(void* self, curl_socket_t socket) {
    auto& sockets = static_cast<CurlTransfer*>(self)->m_sockets;
    sockets.erase(std::remove(sockets.begin(), sockets.end(), socket), sockets.end());
    return close(socket);
}

void CurlTransfer::CutConnections() {
    for (const curl_socket_t socket : m_sockets)
        shutdown(socket, SHUT_RDWR);
}

CurlTransfer::~CurlTransfer() { curl_easy_cleanup(m_easy); }

void CurlTransfer::SetDebugHook(DebugHook hook) {
    m_debugHook = std::move(hook);
    Set(CURLOPT_DEBUGFUNCTION, m_debugHook ? &CurlTransfer::OnDebug : nullptr);
    Set(CURLOPT_DEBUGDATA, this);
    Set(CURLOPT_VERBOSE, m_debugHook ? 1L : 0L);
}

int CurlTransfer::OnDebug(CURL*, curl_infotype kind, char* data, size_t size, void* self) {
    static_cast<CurlTransfer*>(self)->m_debugHook(kind, std::string_view(data, size));
    return 0;
}

CurlTransfer::Result CurlTransfer::Perform(const CancelFlag& cancel, const KeepGoing& keepGoing) {
    Result result;
    if (m_refusal) {
        const curl_easyoption* option = curl_easy_option_by_id(m_refusal->option);
        result.code = m_refusal->code;
        result.refused = true;
        result.detail = std::string("libcurl refused the option CURLOPT_") + (option ? option->name : "?") + ": " +
                        curl_easy_strerror(m_refusal->code);
        return result;
    }
    m_errorBuffer[0] = '\0';
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    {
        const AddedHandle added(multi.get(), m_easy);
        for (;;) {
            int running = 0;
            const CURLMcode step = curl_multi_perform(multi.get(), &running);
            if (step != CURLM_OK) {
                result.code = CURLE_FAILED_INIT;
                result.detail = curl_multi_strerror(step);
                return result;
            }
            int queued = 0;
            if (CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
                message && message->msg == CURLMSG_DONE) {
                result.code = message->data.result;
                break;
            }
            if (cancel.IsCancelled() || (keepGoing && !keepGoing())) {
                CutConnections();
                result.stopped = true;
                return result;
            }
            curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(kWaitSlice.count()), nullptr);
        }
    }
    if (result.code != CURLE_OK) {
        result.detail = m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(result.code);
        curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &result.osErrno);
    }
    return result;
}

std::string UrlAuthority(const std::string& host, unsigned port) {
    const bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}
