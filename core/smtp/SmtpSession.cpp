#include "core/smtp/SmtpSession.h"

#include "core/log/TimeStamps.h"
#include "core/smtp/SmtpReplyReader.h"
#include "core/net/TcpConnection.h"

#include <wx/intl.h>

#include <algorithm>
#include <initializer_list>

namespace {

using std::chrono::seconds;

class Session {
public:
    Session(const SmtpSessionRequest& request, SmtpSessionObserver& observer, const CancelFlag& cancel)
        : m_request(request), m_observer(observer), m_cancel(cancel) {}

    SmtpOutcome Run() {
        if (!Converse())
            EndAfterFailure();
        return m_outcome;
    }

private:
    // The whole dialogue; false as soon as a step fails (m_outcome says how).
    bool Converse() {
        const SmtpTimeouts& timeouts = m_request.timeouts;
        const wxString connecting =
            wxString::Format(_("Connecting to %s - %s\n"), m_request.server, m_request.startTimeStamp);
        Announce(connecting);
        const SocketError error = m_connection.Connect(
            m_request.server, m_request.port, SteadyClock::now() + timeouts.connect, m_cancel);
        if (error.IsError()) {
            m_outcome.failure = error.IsCancelled() ? SmtpFailure::Cancelled : SmtpFailure::Socket;
            m_outcome.socketError = error;
            return false;
        }
        const wxString dateText = SessionTimeStamp(wxDateTime::Now());
        Announce(wxString::Format(_("Connected to %s - %s\n"), m_request.server, dateText));

        if (!Expect(SmtpStep::Greeting, {220}, timeouts.reply) ||
            !Command(wxString::Format("HELO %s\r\n", m_request.heloName), SmtpStep::Helo, {250}) ||
            !Command(wxString::Format("MAIL FROM: %s\r\n", m_request.fromAddress), SmtpStep::MailFrom, {250}))
            return false;
        for (const wxString& recipient : m_request.recipients) {
            m_outcome.recipient = recipient;
            if (!Command(wxString::Format("RCPT TO: <%s>\r\n", recipient), SmtpStep::RcptTo, {250, 251}))
                return false;
        }
        m_outcome.recipient.clear();
        if (!Command("DATA\r\n", SmtpStep::Data, {354}))
            return false;

        for (const SmtpDataLine& line : m_observer.MailText(dateText)) {
            if (!line.progress.empty())
                m_observer.Progress(line.progress);
            if (!Write(line.text, SmtpStep::Content, line.logged, timeouts.reply))
                return false;
        }
        m_observer.Progress(_("Sending termination ..."));
        if (!Write("\r\n.\r\n", SmtpStep::EndOfData, true, timeouts.reply) ||
            !Expect(SmtpStep::EndOfData, {250}, timeouts.dataEnd))
            return false;

        Quit(true);
        m_observer.Progress(_("Done"));
        return true;
    }

    void Announce(const wxString& text) {
        m_observer.Log(text);
        m_observer.Progress(text);
    }

    bool Command(const wxString& line, SmtpStep step, std::initializer_list<int> accepted) {
        return Write(line, step, true, m_request.timeouts.reply) &&
               Expect(step, accepted, m_request.timeouts.reply);
    }

    bool Write(const wxString& text, SmtpStep step, bool logged, seconds timeout) {
        const auto result =
            m_connection.SendAll(WireBytes(text), SteadyClock::now() + timeout, m_cancel);
        if (logged)
            m_observer.Log(text);
        if (result == TcpConnection::IoResult::Done)
            return true;
        return Fail(step, FailureOf(result), timeout);
    }

    // Reads one whole reply and logs it; true when its code is accepted.
    bool Expect(SmtpStep step, std::initializer_list<int> accepted, seconds timeout) {
        const SmtpFailure failure = ReadReply(timeout);
        if (failure != SmtpFailure::None)
            return Fail(step, failure, timeout);
        if (std::find(accepted.begin(), accepted.end(), m_reply.code) != accepted.end())
            return true;
        m_outcome.reply = ReplyBytesToText(m_reply.text);
        return Fail(step, SmtpFailure::Refused, timeout);
    }

    SmtpFailure ReadReply(seconds timeout) {
        const auto deadline = SteadyClock::now() + timeout;
        for (;;) {
            if (auto reply = m_reader.TakeReply()) {
                m_reply = *reply;
                m_observer.Log(wxString::Format(_("received: %s"), ReplyBytesToText(m_reply.text)));
                return SmtpFailure::None;
            }
            if (m_reader.Overflowed())
                return LogPartialReply(SmtpFailure::ReplyTooLong);
            std::string chunk;
            const auto result = m_connection.ReceiveSome(chunk, m_reader.Room(), deadline, m_cancel);
            if (result != TcpConnection::IoResult::Done)
                return LogPartialReply(FailureOf(result));
            m_reader.Feed(chunk);
        }
    }

    SmtpFailure LogPartialReply(SmtpFailure failure) {
        m_observer.Log(wxString::Format(_("received: %s"), ReplyBytesToText(m_reader.Pending())));
        return failure;
    }

    bool Fail(SmtpStep step, SmtpFailure failure, seconds waited) {
        m_outcome.step = step;
        m_outcome.failure = failure;
        m_outcome.waited = waited;
        return false;
    }

    static SmtpFailure FailureOf(TcpConnection::IoResult result) {
        switch (result) {
        case TcpConnection::IoResult::TimedOut: return SmtpFailure::TimedOut;
        case TcpConnection::IoResult::Cancelled: return SmtpFailure::Cancelled;
        case TcpConnection::IoResult::Closed:
        case TcpConnection::IoResult::Done: break;
        }
        return SmtpFailure::Closed;
    }

    // A server that answered gets QUIT and its reply is read; one that went
    // silent or flooded, or a session the user stopped, gets QUIT
    // unanswered. Within the mail text QUIT would only be more text (the
    // server drops a mail whose end never came), and a closed connection
    // takes nothing.
    void EndAfterFailure() {
        const SmtpFailure failure = m_outcome.failure;
        if (m_outcome.step == SmtpStep::Content ||
            failure == SmtpFailure::Socket || failure == SmtpFailure::Closed ||
            (failure == SmtpFailure::Cancelled && !m_connection.IsOpen()))
            return;
        Quit(failure == SmtpFailure::Refused);
    }

    void Quit(bool readReply) {
        const seconds timeout = m_request.timeouts.reply;
        const wxString quit = "QUIT\r\n";
        // A stopped session still says goodbye, without waiting for anyone.
        static const CancelFlag neverCancelled;
        const CancelFlag& cancel = m_outcome.failure == SmtpFailure::Cancelled ? neverCancelled : m_cancel;
        const auto sent = m_connection.SendAll(WireBytes(quit),
                                               SteadyClock::now() + (readReply ? timeout : kWaitSlice), cancel);
        m_observer.Log(quit);
        if (readReply && sent == TcpConnection::IoResult::Done)
            ReadReply(timeout);
    }

    const SmtpSessionRequest& m_request;
    SmtpSessionObserver& m_observer;
    const CancelFlag& m_cancel;
    TcpConnection m_connection;
    SmtpReplyReader m_reader;
    SmtpReply m_reply;
    SmtpOutcome m_outcome;
};

}  // namespace

SmtpOutcome RunSmtpSession(const SmtpSessionRequest& request, SmtpSessionObserver& observer,
                           const CancelFlag& cancel) {
    return Session(request, observer, cancel).Run();
}

std::string WireBytes(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
