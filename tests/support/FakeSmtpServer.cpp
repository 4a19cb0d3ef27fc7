/*
 * Plays an SMTP server for one client on a loopback port, on a thread of its own. It records each
 * byte received and answers each command with what the test set for it, or else with an accepting
 * reply. The answers and the record are shared with the test's thread under m_mutex. Once the
 * client has gone, m_done is set and a waiting ReceivedAfterClose wakes up. An answer meant for
 * the greeting has to be set before the client connects.
 */
#include "support/FakeSmtpServer.h"

#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <cctype>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const std::map<std::string, std::string> kAccepting = {
    {"greeting", "220 fake.test ready\r\n"}, {"EHLO", "250 fake.test\r\n"}, {"HELO", "250 fake.test\r\n"},
    {"MAIL", "250 sender ok\r\n"},          {"RCPT", "250 recipient ok\r\n"},
    {"DATA", "354 go ahead\r\n"},           {".", "250 queued\r\n"},
    {"QUIT", "221 bye\r\n"},
};

// Waits up to 50 ms for the socket to be readable.
bool Readable(int fd) {
    pollfd request{fd, POLLIN, 0};
    return poll(&request, 1, 50) > 0;
}

// Upper-cases the first four characters, so "ehlo me" finds the answer for "EHLO"; a shorter line
// is taken whole.
std::string VerbOf(const std::string& line) {
    std::string verb;
    for (char c : line.substr(0, 4))
        verb += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return verb;
}

}  // namespace

FakeSmtpServer::FakeSmtpServer() {
    m_listener = ListenOnLoopback(1, m_port);
    m_thread = std::thread([this] { Serve(); });
}

FakeSmtpServer::~FakeSmtpServer() {
    m_stop = true;
    // The thread polls for 50 ms at a time and so soon sees m_stop. The listener may be closed
    // only after the join, as the thread still uses it.
    m_thread.join();
    close(m_listener);
}

void FakeSmtpServer::Set(const std::string& when, Answer answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[when] = std::move(answer);
}

// Returns a copy, so the lock is not held while Play sends and sleeps.
FakeSmtpServer::Answer FakeSmtpServer::AnswerFor(const std::string& when) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto set = m_answers.find(when);
    if (set != m_answers.end())
        return set->second;
    const auto accepting = kAccepting.find(when);
    return Answer::Reply(accepting != kAccepting.end() ? accepting->second : "500 unknown\r\n");
}

std::string FakeSmtpServer::ReceivedAfterClose(std::chrono::seconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // After a timeout the caller gets what has arrived up to then.
    m_clientGone.wait_for(lock, timeout, [this] { return m_done; });
    return m_received;
}

std::string FakeSmtpServer::ReceivedSoFar() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

bool FakeSmtpServer::Play(int client, const Answer& answer) {
    if (answer.kind == Answer::Kind::Close)
        return false;
    for (size_t i = 0; i < answer.pieces.size(); ++i) {
        // The pause makes it likely that the client reads the pieces separately, as with a reply
        // split on the network.
        if (i > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE and could
        // end the whole test program.
        send(client, answer.pieces[i].data(), answer.pieces[i].size(), MSG_NOSIGNAL);
    }
    return true;
}

void FakeSmtpServer::Serve() {
    int client = -1;
    while (!m_stop && client < 0) {
        if (Readable(m_listener))
            client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    bool open = client >= 0 && Play(client, AnswerFor("greeting"));
    bool inData = false;
    std::string line;
    while (open && !m_stop) {
        if (!Readable(client))
            continue;
        char c = 0;
        if (recv(client, &c, 1, 0) <= 0)
            break;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received += c;
        }
        line += c;
        if (c != '\n')
            continue;
        // Inside the message only a line with a single dot gets an answer; other lines give an
        // empty key and are just recorded.
        const std::string when = inData ? (line == ".\r\n" ? "." : "") : VerbOf(line);
        line.clear();
        if (when.empty())
            continue;
        const Answer answer = AnswerFor(when);
        open = Play(client, answer);
        // Only a 354 reply to DATA starts the message. After a 550, say, the next line is read as
        // a command again. The reply to the dot makes this false and so ends the message.
        inData = when == "DATA" && answer.kind == Answer::Kind::Reply &&
                 answer.pieces.front().rfind("354", 0) == 0;
        if (when == "QUIT")
            break;
    }
    if (client >= 0) {
        // Keep recording until the client has gone, so the test sees it all
        // (also after a QUIT left without answer).
        while (open && !m_stop) {
            if (!Readable(client))
                continue;
            char buffer[512];
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.append(buffer, static_cast<size_t>(n));
        }
        close(client);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = true;
    m_clientGone.notify_all();
}
