#include "core/mailbox/ImapConnection.h"

#include "core/mailbox/ImapReplies.h"
#include "core/net/CurlTransfer.h"
#include "core/net/TlsTrust.h"

#include <wx/intl.h>

#include <memory>

#include <poll.h>

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The server's address as a URL; empty when the name is no host (it
// must not add a path, a login or another port to the address).
std::string ServerUrl(const ImapAccount& account) {
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    std::string host = account.server.utf8_string();
    // An IPv6 address goes in brackets, as a URL writes it.
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]";
    const char* scheme = account.security == ImapSecurity::Imaps ? "imaps" : "imap";
    if (!url || account.server.empty() || curl_url_set(url.get(), CURLUPART_SCHEME, scheme, 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, host.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PORT, std::to_string(account.port).c_str(), 0) != CURLUE_OK)
        return {};
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK || !text)
        return {};
    std::string address(text);
    curl_free(text);
    return address;
}

// libcurl sends the login in a command of its own; a line end or a NUL in
// it would end that command early.
bool FitsACommand(const wxString& text) {
    for (const wxUniChar c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

wxString ConnectProblem(CURLcode code, const char* detail) {
    const wxString words = wxString::FromUTF8(detail[0] ? detail : curl_easy_strerror(code));
    switch (code) {
        case CURLE_LOGIN_DENIED: return _("the server refused the login: check the user name and the password");
        case CURLE_USE_SSL_FAILED:
            return _("the server offers no STARTTLS, and the program does not log in without TLS");
        case CURLE_PEER_FAILED_VERIFICATION:
            return wxString::Format(_("the server's certificate is not trusted: %s"), words);
        case CURLE_OPERATION_TIMEDOUT: return _("the server did not answer in time");
        default: return wxString::Format(_("cannot connect to the server: %s"), words);
    }
}

// The server's own words, made one short line to show.
wxString ServerWords(const std::string& text) {
    wxString words = wxString::FromUTF8(text.substr(0, 200));
    if (words.empty())
        words = wxString::From8BitData(text.substr(0, 200).c_str());
    for (wxString::iterator c = words.begin(); c != words.end(); ++c)
        if (*c < ' ')
            *c = ' ';
    return words;
}

}  // namespace

ImapConnection::ImapConnection(const ImapLimits& limits, const CancelFlag& cancel)
    : m_limits(limits), m_cancel(cancel), m_reader(limits.maxLineBytes, 0) {}

ImapConnection::~ImapConnection() {
    if (m_open) {
        // A goodbye if it goes at once; the connection closes either way.
        const std::string logout = "V" + std::to_string(++m_tags) + " LOGOUT\r\n";
        size_t sent = 0;
        curl_easy_send(m_easy, logout.data(), logout.size(), &sent);
    }
    if (m_multi && m_easy)
        curl_multi_remove_handle(m_multi, m_easy);
    if (m_easy)
        curl_easy_cleanup(m_easy);
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

ImapStep ImapConnection::Broken(const wxString& problem) {
    m_open = false;
    if (m_multi && m_easy)
        curl_multi_remove_handle(m_multi, m_easy);
    ImapStep step;
    step.cancelled = m_cancel.IsCancelled();
    if (!step.cancelled)
        step.problem = problem;
    return step;
}

ImapStep ImapConnection::Open(const ImapAccount& account) {
    const std::string url = ServerUrl(account);
    if (url.empty())
        return Broken(_("the server's name is no host name or address"));
    if (!FitsACommand(account.user) || !FitsACommand(account.password) || account.user.empty())
        return Broken(_("the user name or the password holds a line end"));
    AuthoritiesFile authorities;
    if (!account.caFile.empty()) {
        authorities = ReadAuthoritiesFile(account.caFile);
        if (!authorities.problem.empty())
            return Broken(authorities.problem);
    }
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
    if (!m_multi || !m_easy)
        return Broken(_("libcurl could not be set up"));

    curl_blob blob{const_cast<char*>(authorities.bytes.data()), authorities.bytes.size(), CURL_BLOB_COPY};
    const std::string user = account.user.utf8_string();
    const std::string password = account.password.utf8_string();
    const long connectMs = static_cast<long>(m_limits.connect.count());
    // Every option must hold: one refused could leave the connection
    // plainer than asked, so none is connected then.
    const bool set =
        curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, account.security == ImapSecurity::Imaps ? "imaps" : "imap") ==
            CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        (account.caFile.empty() || curl_easy_setopt(m_easy, CURLOPT_CAINFO_BLOB, &blob) == CURLE_OK) &&
        curl_easy_setopt(m_easy, CURLOPT_USERNAME, user.c_str()) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_PASSWORD, password.c_str()) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_VERBOSE, 0L) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_error) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs) == CURLE_OK &&
        curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, connectMs) == CURLE_OK &&
        // libcurl connects, secures and logs in, and leaves the connection
        // to the program's commands.
        curl_easy_setopt(m_easy, CURLOPT_CONNECT_ONLY, 1L) == CURLE_OK;
    if (!set)
        return Broken(_("libcurl refused a setting of the connection"));

    curl_multi_add_handle(m_multi, m_easy);
    for (;;) {
        int running = 0;
        if (curl_multi_perform(m_multi, &running) != CURLM_OK)
            return Broken(_("libcurl could not be set up"));
        int queued = 0;
        if (CURLMsg* message = curl_multi_info_read(m_multi, &queued); message && message->msg == CURLMSG_DONE) {
            const CURLcode code = message->data.result;
            if (code != CURLE_OK)
                return Broken(ConnectProblem(code, m_error));
            break;
        }
        if (m_cancel.IsCancelled())
            return Broken({});
        curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(kWaitSlice.count()), nullptr);
    }
    m_open = true;
    ImapStep step;
    step.ok = true;
    return step;
}

ImapStep ImapConnection::WaitForSocket(bool forWriting, SteadyClock::time_point deadline) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(m_easy, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD)
        return Broken(_("the server closed the connection"));
    for (;;) {
        if (m_cancel.IsCancelled())
            return Broken({});
        const std::chrono::milliseconds slice = NextWaitSlice(deadline);
        if (slice.count() == 0)
            return Broken(_("the server stopped answering"));
        pollfd watched{socket, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(slice.count()));
        if (ready > 0) {
            ImapStep step;
            step.ok = true;
            return step;
        }
        if (ready < 0 && errno != EINTR)
            return Broken(_("the connection broke"));
    }
}

ImapStep ImapConnection::Send(const std::string& bytes) {
    const auto deadline = SteadyClock::now() + m_limits.stall;
    for (size_t done = 0; done < bytes.size();) {
        size_t sent = 0;
        const CURLcode code = curl_easy_send(m_easy, bytes.data() + done, bytes.size() - done, &sent);
        done += sent;
        if (code == CURLE_AGAIN) {
            if (const ImapStep waited = WaitForSocket(true, deadline); !waited.ok)
                return waited;
        } else if (code != CURLE_OK) {
            return Broken(_("the connection broke"));
        }
    }
    ImapStep step;
    step.ok = true;
    return step;
}

ImapStep ImapConnection::Receive(ImapResponse& reply) {
    char buffer[16 * 1024];
    for (;;) {
        if (std::optional<ImapResponse> next = m_reader.Next()) {
            reply = std::move(*next);
            ImapStep step;
            step.ok = true;
            return step;
        }
        if (!m_reader.Problem().empty())
            return Broken(m_reader.Problem());
        // The server has this long to send more, however long the reply.
        const auto deadline = SteadyClock::now() + m_limits.stall;
        for (;;) {
            if (m_cancel.IsCancelled())
                return Broken({});
            size_t got = 0;
            const CURLcode code = curl_easy_recv(m_easy, buffer, sizeof buffer, &got);
            if (code == CURLE_AGAIN) {
                if (const ImapStep waited = WaitForSocket(false, deadline); !waited.ok)
                    return waited;
                continue;
            }
            if (code != CURLE_OK)
                return Broken(_("the connection broke"));
            if (got == 0)
                return Broken(_("the server closed the connection"));
            m_reader.Feed(std::string_view(buffer, got));
            break;
        }
    }
}

ImapStep ImapConnection::Run(const std::string& command, size_t maxLiteralBytes, size_t maxReplies,
                             const OnReply& onReply) {
    if (!m_open)
        return Broken(_("the server closed the connection"));
    const std::string tag = "V" + std::to_string(++m_tags);
    if (const ImapStep sent = Send(tag + " " + command + "\r\n"); !sent.ok)
        return sent;
    m_reader.SetMaxLiteralBytes(maxLiteralBytes);
    for (size_t replies = 0;; ++replies) {
        if (replies > maxReplies)
            return Broken(_("the server sent more replies than the program reads"));
        ImapResponse reply;
        if (const ImapStep received = Receive(reply); !received.ok)
            return received;
        if (const std::optional<ImapCompletion> completion = ReadCompletion(reply, tag)) {
            ImapStep step;
            step.ok = completion->ok;
            if (!step.ok)
                step.problem = wxString::Format(_("the server refused: %s"), ServerWords(completion->text));
            return step;
        }
        if (IsByeReply(reply))
            return Broken(_("the server closed the connection"));
        if (onReply)
            onReply(reply);
    }
}
