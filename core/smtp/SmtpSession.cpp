#include "core/smtp/SmtpSession.h"

#include "core/log/TimeStamps.h"
#include "core/net/CurlTransfer.h"
#include "core/net/TlsTrust.h"
#include "core/smtp/EnvelopeAddress.h"
#include "core/smtp/HeloName.h"
#include "core/smtp/SmtpReplyReader.h"
#include "core/smtp/SmtpWireText.h"
#include "core/text/TextBytes.h"

#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <netdb.h>
#include <optional>

namespace {

using std::chrono::seconds;

// How long the answer to QUIT is awaited: it decides nothing.
constexpr std::chrono::seconds kQuitGrace{2};
const char* const kMasked = "********";

std::string UpperVerb(const std::string& line) {
    std::string verb = line.substr(0, line.find_first_of(" \r\n"));
    std::transform(verb.begin(), verb.end(), verb.begin(), [](unsigned char c) { return std::toupper(c); });
    return verb;
}

// The list libcurl takes for the envelope recipients.
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

enum class Purpose { SendMail, CheckAccount };

class Session {
public:
    Session(const SmtpSessionRequest& request, SmtpSessionObserver& observer, const CancelFlag& cancel,
            Purpose purpose)
        : m_request(request), m_observer(observer), m_cancel(cancel), m_purpose(purpose),
          m_heloName(request.heloName) {}

    SmtpOutcome Run() {
        if (RefusedBeforeConnecting())
            return m_outcome;
        // Finding the name to greet with may look the server up: the user
        // sees the connection begin, and one connect limit covers both.
        Announce(wxString::Format(_("Connecting to %s - %s\n"), m_request.server, m_request.startTimeStamp));
        m_started = SteadyClock::now();
        if (m_heloName.empty())
            m_heloName = HeloNameToward(m_request.server, m_request.port, m_started + m_request.timeouts.connect,
                                        m_cancel);
        Configure();
        const CurlTransfer::Result result = m_transfer.Perform(m_cancel, [this] { return KeepGoing(); });
        Conclude(result);
        if (m_outcome.Delivered())
            m_observer.Progress(_("Done"));
        return m_outcome;
    }

private:
    enum class Stop { None, TimedOut, NoLogin, Malformed };

    // What the session will not do, found before anything goes to the
    // server: a login in clear, an address the server must not be given,
    // certificate authorities that cannot be read.
    bool RefusedBeforeConnecting() {
        if (!m_request.user.empty() && m_request.security == SmtpSecurity::None) {
            m_outcome.step = SmtpStep::Login;
            Fail(SmtpFailure::PlainLogin);
            return true;
        }
        if (m_purpose == Purpose::SendMail) {
            if (RefusesAddress(m_request.fromAddress, SmtpStep::MailFrom))
                return true;
            for (const wxString& recipient : m_request.recipients) {
                if (RefusesAddress(recipient, SmtpStep::RcptTo))
                    return true;
            }
        }
        if (m_request.security != SmtpSecurity::None && !m_request.caFile.empty()) {
            const AuthoritiesFile authorities = ReadAuthoritiesFile(m_request.caFile);
            if (!authorities.problem.empty()) {
                Fail(SmtpFailure::TrustFile, {}, Utf8Bytes(authorities.problem));
                return true;
            }
            m_authorities = authorities.bytes;
        }
        return false;
    }

    bool RefusesAddress(const wxString& address, SmtpStep step) {
        const std::optional<wxString> problem = EnvelopeAddressProblem(address);
        if (!problem)
            return false;
        m_outcome.step = step;
        m_outcome.address = address;
        Fail(SmtpFailure::Address, {}, Utf8Bytes(*problem));
        return true;
    }

    void Configure() {
        const char* scheme = m_request.security == SmtpSecurity::Tls ? "smtps" : "smtp";
        char* helo = curl_easy_escape(m_transfer.Handle(), Utf8Bytes(m_heloName).c_str(), 0);
        const std::string url = std::string(scheme) + "://" +
                                UrlAuthority(Utf8Bytes(m_request.server), m_request.port) + "/" + (helo ? helo : "");
        curl_free(helo);
        // The security asked for: any part of it that libcurl refuses ends
        // the session before it connects (see CurlTransfer::Set).
        m_transfer.Set(CURLOPT_PROTOCOLS_STR, scheme);
        m_transfer.Set(CURLOPT_URL, url.c_str());
        m_transfer.Set(CURLOPT_USE_SSL,
                       static_cast<long>(m_request.security == SmtpSecurity::StartTls ? CURLUSESSL_ALL
                                                                                       : CURLUSESSL_NONE));
        if (m_request.security != SmtpSecurity::None) {
            m_transfer.Set(CURLOPT_SSL_VERIFYPEER, 1L);
            m_transfer.Set(CURLOPT_SSL_VERIFYHOST, 2L);
            m_transfer.Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        }
        if (m_authorities) {
            curl_blob blob{m_authorities->data(), m_authorities->size(), CURL_BLOB_COPY};
            m_transfer.Set(CURLOPT_CAINFO_BLOB, &blob);
        }
        if (!m_request.user.empty()) {
            m_transfer.Set(CURLOPT_USERNAME, Utf8Bytes(m_request.user).c_str());
            m_transfer.Set(CURLOPT_PASSWORD, Utf8Bytes(m_request.password).c_str());
        }
        // The session's own watch (KeepGoing) holds each wait to its limit;
        // libcurl's limits only stop what that watch cannot reach.
        const SmtpTimeouts& t = m_request.timeouts;
        m_transfer.Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>((t.connect + 5 * t.reply).count()));
        m_transfer.Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(std::max(t.reply, t.dataEnd).count()));
        m_transfer.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        m_transfer.Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(t.reply.count()));
        // The first answer of a login goes with AUTH, as mail clients do.
        m_transfer.Set(CURLOPT_SASL_IR, 1L);
        // One session, one connection: QUIT is said when the work is done.
        m_transfer.Set(CURLOPT_FORBID_REUSE, 1L);
        // libcurl says QUIT and awaits its answer inside one wait of its own,
        // where the transfer's slices do not reach; this hook is asked there
        // as well, so the goodbye is bounded and a cancel ends it.
        m_transfer.Set(CURLOPT_NOPROGRESS, 0L);
        m_transfer.Set(CURLOPT_XFERINFOFUNCTION, &Session::OnProgress);
        m_transfer.Set(CURLOPT_XFERINFODATA, this);
        // Asked once the hello and any login are over, before the work's
        // first command goes out: a server that offered no AUTH hears of no
        // mail when a login was wanted.
        m_transfer.Set(CURLOPT_PREREQFUNCTION, &Session::OnPrerequest);
        m_transfer.Set(CURLOPT_PREREQDATA, this);

        if (m_purpose == Purpose::SendMail) {
            m_transfer.Set(CURLOPT_MAIL_FROM, ("<" + Utf8Bytes(m_request.fromAddress) + ">").c_str());
            for (const wxString& recipient : m_request.recipients)
                m_recipients.reset(
                    curl_slist_append(m_recipients.release(), ("<" + Utf8Bytes(recipient) + ">").c_str()));
            m_transfer.Set(CURLOPT_MAIL_RCPT, m_recipients.get());
            m_transfer.Set(CURLOPT_UPLOAD, 1L);
            m_transfer.Set(CURLOPT_READFUNCTION, &Session::OnRead);
            m_transfer.Set(CURLOPT_READDATA, this);
        } else {
            m_transfer.Set(CURLOPT_CUSTOMREQUEST, "NOOP");
            m_transfer.Set(CURLOPT_WRITEFUNCTION, &Session::OnWrite);
        }
        m_transfer.SetDebugHook([this](curl_infotype kind, std::string_view bytes) { OnDebug(kind, bytes); });
    }

    void Announce(const wxString& text) {
        m_observer.Log(text);
        m_observer.Progress(text);
    }

    // --- what libcurl says and hears -------------------------------------
    void OnDebug(curl_infotype kind, std::string_view bytes) {
        switch (kind) {
        case CURLINFO_HEADER_OUT:
            NoteConnected();
            ForEachLine(m_commandBytes, bytes, [this](const std::string& line) { OnCommand(line); });
            break;
        case CURLINFO_HEADER_IN:
            NoteConnected();
            OnReplyBytes(bytes);
            break;
        case CURLINFO_DATA_OUT:
            ForEachLine(m_dataBytes, bytes, [this](const std::string& line) { OnDataLine(line); });
            break;
        default: break;
        }
    }

    template <typename Handle>
    static void ForEachLine(std::string& pending, std::string_view bytes, Handle handle) {
        pending.append(bytes.data(), bytes.size());
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            handle(pending.substr(0, end + 1));
            pending.erase(0, end + 1);
        }
    }

    void OnCommand(const std::string& line) {
        const std::string verb = UpperVerb(line);
        if (verb == "QUIT") {
            // The goodbye after the work or after a refusal: its answer
            // neither decides nor explains anything.
            m_observer.Log(wxString::FromUTF8(line.data(), line.size()));
            m_quitSentAt = SteadyClock::now();
            m_goodbyeAfterWork = !m_cancel.IsCancelled() && m_stop == Stop::None && !m_connectTimedOut;
            m_awaitingSince.reset();
            return;
        }
        const bool loginGoesOn = m_outcome.step == SmtpStep::Login && m_reply.code == 334;
        if (loginGoesOn) {
            m_observer.Log(wxString(kMasked) + "\r\n");
        } else {
            m_outcome.step = StepOf(verb);
            if (m_outcome.step == SmtpStep::Login) {
                m_loginTried = true;
                m_observer.Log(MaskedAuth(line));
            } else {
                m_observer.Log(wxString::FromUTF8(line.data(), line.size()));
            }
            if (m_outcome.step == SmtpStep::RcptTo)
                m_outcome.recipient = RecipientOf(line);
        }
        AwaitReply(m_request.timeouts.reply);
    }

    SmtpStep StepOf(const std::string& verb) const {
        if (verb == "EHLO" || verb == "HELO") return SmtpStep::Helo;
        if (verb == "STARTTLS") return SmtpStep::StartTls;
        if (verb == "AUTH") return SmtpStep::Login;
        if (verb == "MAIL") return SmtpStep::MailFrom;
        if (verb == "RCPT") return SmtpStep::RcptTo;
        if (verb == "DATA") return SmtpStep::Data;
        if (verb == "NOOP") return SmtpStep::Noop;
        return m_outcome.step;  // anything else: the work's step stands
    }

    // "AUTH PLAIN <secret>" shows as "AUTH PLAIN ********".
    static wxString MaskedAuth(const std::string& line) {
        const size_t mechanism = line.find(' ');
        const size_t response = mechanism == std::string::npos ? std::string::npos : line.find(' ', mechanism + 1);
        if (response == std::string::npos)
            return wxString::FromUTF8(line.data(), line.size());
        return wxString::FromUTF8(line.data(), response + 1) + kMasked + "\r\n";
    }

    static wxString RecipientOf(const std::string& line) {
        const size_t open = line.find('<');
        const size_t close = line.rfind('>');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return wxString();
        return wxString::FromUTF8(line.data() + open + 1, close - open - 1);
    }

    void OnReplyBytes(std::string_view bytes) {
        m_reader.Feed(std::string(bytes));
        while (std::optional<SmtpReply> reply = m_reader.TakeReply()) {
            m_observer.Log(wxString::Format(_("received: %s"), ReplyBytesToText(reply->text)));
            if (m_quitSentAt)
                continue;
            m_reply = *reply;
            m_replyToStep = true;
            m_awaitingSince.reset();
        }
    }

    void OnDataLine(const std::string& line) {
        m_outcome.step = SmtpStep::Content;
        // As it went on the wire, a full stop doubled by the transport too.
        m_observer.Log(wxString::FromUTF8(line.data(), line.size()));
    }

    // --- the mail text, handed to libcurl as it asks ---------------------
    static size_t OnRead(char* buffer, size_t size, size_t count, void* self) {
        return static_cast<Session*>(self)->Read(buffer, size * count);
    }

    size_t Read(char* buffer, size_t room) {
        if (m_stop != Stop::None)
            return CURL_READFUNC_ABORT;
        if (!m_mailAsked && !TakeMailText())
            return CURL_READFUNC_ABORT;
        size_t written = 0;
        while (written < room && m_line < m_mail.size()) {
            if (m_offset == 0 && !m_mail[m_line].progress.empty())
                m_observer.Progress(m_mail[m_line].progress);
            const std::string& bytes = m_mail[m_line].bytes;
            const size_t n = std::min(room - written, bytes.size() - m_offset);
            std::copy_n(bytes.data() + m_offset, n, buffer + written);
            written += n;
            m_offset += n;
            if (m_offset == bytes.size()) {
                ++m_line;
                m_offset = 0;
            }
        }
        if (written == 0 && !m_endSent) {
            m_endSent = true;
            m_observer.Progress(_("Sending termination ..."));
            m_observer.Log(".\r\n");
            m_outcome.step = SmtpStep::EndOfData;
            AwaitReply(m_request.timeouts.dataEnd);
        }
        return written;
    }

    // Every byte of the mail leaves through here, whichever format made it.
    bool TakeMailText() {
        m_mailAsked = true;
        SmtpWireText wire = WireTextOf(m_observer.MailText(m_connectedAt));
        if (wire.problem) {
            m_malformed = *wire.problem;
            m_stop = Stop::Malformed;
            return false;
        }
        m_mail = std::move(wire.pieces);
        return true;
    }

    static size_t OnWrite(char*, size_t size, size_t count, void*) { return size * count; }

    // --- the watch over every wait ---------------------------------------
    void NoteConnected() {
        if (m_connected)
            return;
        m_connected = true;
        m_connectedAt = wxDateTime::Now();
        Announce(wxString::Format(_("Connected to %s - %s\n"), m_request.server, SessionTimeStamp(m_connectedAt)));
        m_outcome.step = SmtpStep::Greeting;
        AwaitReply(m_request.timeouts.reply);
    }

    void AwaitReply(seconds limit) {
        m_awaitingSince = SteadyClock::now();
        m_awaitLimit = limit;
        m_replyToStep = false;
    }

    static int OnPrerequest(void* self, char*, char*, int, int) {
        auto* session = static_cast<Session*>(self);
        if (session->m_request.user.empty() || session->m_loginTried)
            return CURL_PREREQFUNC_OK;
        session->m_stop = Stop::NoLogin;
        return CURL_PREREQFUNC_ABORT;
    }

    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* session = static_cast<Session*>(self);
        return session->m_cancel.IsCancelled() || !session->KeepGoing() ? 1 : 0;
    }

    bool KeepGoing() {
        if (m_quitSentAt)
            return SteadyClock::now() - *m_quitSentAt < kQuitGrace;
        if (!m_connected) {
            curl_off_t connectTime = 0;
            curl_easy_getinfo(m_transfer.Handle(), CURLINFO_CONNECT_TIME_T, &connectTime);
            if (connectTime > 0)
                NoteConnected();
            else if (SteadyClock::now() - m_started > m_request.timeouts.connect)
                m_connectTimedOut = true;
        } else if (m_awaitingSince && SteadyClock::now() - *m_awaitingSince > m_awaitLimit) {
            m_stop = Stop::TimedOut;
        }
        return m_stop == Stop::None && !m_connectTimedOut;
    }

    // --- how it ended ----------------------------------------------------
    void Conclude(const CurlTransfer::Result& result) {
        if (result.refused)
            return Fail(SmtpFailure::Setup, {}, result.detail);
        if (m_connectTimedOut)
            return Fail(SmtpFailure::Socket, SocketError::FromErrno(ETIMEDOUT));
        switch (m_stop) {
        case Stop::TimedOut: return Fail(SmtpFailure::TimedOut);
        case Stop::NoLogin: m_outcome.step = SmtpStep::Login; return Fail(SmtpFailure::NoLogin);
        case Stop::Malformed:
            m_outcome.step = SmtpStep::Content;
            return Fail(SmtpFailure::Malformed, {}, Utf8Bytes(m_malformed));
        case Stop::None: break;
        }
        if (m_goodbyeAfterWork && (result.stopped || result.code == CURLE_ABORTED_BY_CALLBACK)) {
            // Only the goodbye was cut short: the work had ended before it.
            if (m_replyToStep && m_reply.code >= 400) {
                m_outcome.reply = ReplyBytesToText(m_reply.text);
                return Fail(SmtpFailure::Refused);
            }
            return;
        }
        if (result.stopped || result.code == CURLE_ABORTED_BY_CALLBACK)
            return Fail(SmtpFailure::Cancelled);
        switch (result.code) {
        case CURLE_OK: return;
        case CURLE_COULDNT_RESOLVE_HOST:
            return Fail(SmtpFailure::Socket, SocketError::FromResolver(EAI_NONAME, 0));
        case CURLE_COULDNT_CONNECT:
            return Fail(SmtpFailure::Socket,
                        SocketError::FromErrno(result.osErrno ? static_cast<int>(result.osErrno) : ECONNREFUSED));
        case CURLE_OPERATION_TIMEDOUT:
            if (!m_connected)
                return Fail(SmtpFailure::Socket, SocketError::FromErrno(ETIMEDOUT));
            return Fail(SmtpFailure::TimedOut);
        case CURLE_LOGIN_DENIED:
            m_outcome.reply = ReplyBytesToText(m_reply.text);
            return Fail(SmtpFailure::LoginRefused);
        case CURLE_USE_SSL_FAILED: return Fail(SmtpFailure::NoStartTls);
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return Fail(SmtpFailure::Certificate, {}, result.detail);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return Fail(SmtpFailure::Tls, {}, result.detail);
        default: break;
        }
        if (m_replyToStep && m_reply.code >= 400) {
            m_outcome.reply = ReplyBytesToText(m_reply.text);
            return Fail(SmtpFailure::Refused);
        }
        if (m_replyToStep && !TakesReply(m_outcome.step, m_reply.code)) {
            m_outcome.reply = ReplyBytesToText(m_reply.text);
            return Fail(SmtpFailure::Unexpected);
        }
        if (result.code == CURLE_GOT_NOTHING || result.code == CURLE_RECV_ERROR || result.code == CURLE_SEND_ERROR)
            return Fail(SmtpFailure::Closed, {}, result.detail);
        Fail(SmtpFailure::Other, {}, result.detail);
    }

    // Whether a reply with this code lets the step go on.
    static bool TakesReply(SmtpStep step, int code) {
        switch (step) {
        case SmtpStep::Greeting:
        case SmtpStep::StartTls: return code == 220;
        case SmtpStep::Login: return code == 235 || code == 334;
        case SmtpStep::RcptTo: return code == 250 || code == 251;
        case SmtpStep::Data: return code == 354;
        case SmtpStep::Helo:
        case SmtpStep::MailFrom:
        case SmtpStep::EndOfData:
        case SmtpStep::Noop: return code == 250;
        case SmtpStep::Connect:
        case SmtpStep::Content: break;
        }
        return true;
    }

    void Fail(SmtpFailure failure, SocketError socketError = {}, const std::string& detail = {}) {
        m_outcome.failure = failure;
        m_outcome.socketError = socketError;
        m_outcome.detail = wxString::FromUTF8(detail.data(), detail.size());
        m_outcome.waited = m_awaitLimit;
        if (failure == SmtpFailure::Socket)
            m_outcome.step = SmtpStep::Connect;
        if (m_outcome.step != SmtpStep::RcptTo)
            m_outcome.recipient.clear();
    }

    const SmtpSessionRequest& m_request;
    SmtpSessionObserver& m_observer;
    const CancelFlag& m_cancel;
    const Purpose m_purpose;
    wxString m_heloName;
    std::optional<std::string> m_authorities;  // the file of trusted authorities, as read
    CurlTransfer m_transfer;
    Slist m_recipients;
    SmtpOutcome m_outcome;

    SmtpReplyReader m_reader;
    SmtpReply m_reply;
    bool m_replyToStep = false;  // m_reply answers the step in m_outcome
    std::string m_commandBytes;
    std::string m_dataBytes;
    bool m_loginTried = false;
    std::optional<SteadyClock::time_point> m_quitSentAt;
    bool m_goodbyeAfterWork = false;  // QUIT came after the work, not after a stop

    std::vector<SmtpWirePiece> m_mail;
    wxString m_malformed;  // why the mail text could not be sent
    bool m_mailAsked = false;
    size_t m_line = 0;
    size_t m_offset = 0;
    bool m_endSent = false;

    SteadyClock::time_point m_started;
    bool m_connected = false;
    bool m_connectTimedOut = false;
    wxDateTime m_connectedAt;
    std::optional<SteadyClock::time_point> m_awaitingSince;
    seconds m_awaitLimit{0};
    Stop m_stop = Stop::None;
};

}  // namespace

SmtpOutcome RunSmtpSession(const SmtpSessionRequest& request, SmtpSessionObserver& observer,
                           const CancelFlag& cancel) {
    return Session(request, observer, cancel, Purpose::SendMail).Run();
}

SmtpOutcome CheckSmtpAccount(const SmtpSessionRequest& request, SmtpSessionObserver& observer,
                             const CancelFlag& cancel) {
    return Session(request, observer, cancel, Purpose::CheckAccount).Run();
}

wxString DescribeSmtpCheck(const SmtpSessionRequest& request) {
    wxString text = wxString::Format(_("Vantrel reached %s on port %u"), request.server, unsigned(request.port));
    switch (request.security) {
    case SmtpSecurity::None: text += _(" without encryption"); break;
    case SmtpSecurity::StartTls: text += _(", switched to an encrypted connection (STARTTLS)"); break;
    case SmtpSecurity::Tls: text += _(" over an encrypted connection (TLS)"); break;
    }
    text += _(", and the server answered its hello");
    if (!request.user.empty())
        text += wxString::Format(_(" and accepted the login of %s"), request.user);
    return text + ".\n" + _("The server is ready to take reports.");
}
