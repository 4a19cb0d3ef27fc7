// A scripted SMTP server on loopback for what a real one will not do on
// request: refuse any step, split replies over packets, fall silent, close
// the connection. It serves one client in a thread of its own and records
// every byte the client sent.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeSmtpServer {
public:
    struct Answer {
        enum class Kind { Reply, Silence, Close };
        Kind kind = Kind::Reply;
        std::vector<std::string> pieces;  // sent one by one with a short pause

        static Answer Reply(std::string text) { return {Kind::Reply, {std::move(text)}}; }
        static Answer Split(std::vector<std::string> pieces) { return {Kind::Reply, std::move(pieces)}; }
        static Answer Silence() { return {Kind::Silence, {}}; }
        static Answer Close() { return {Kind::Close, {}}; }
    };

    FakeSmtpServer();
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer&) = delete;
    FakeSmtpServer& operator=(const FakeSmtpServer&) = delete;

    // Sets the answer to "greeting", to a command verb ("EHLO", "HELO",
    // "MAIL", "RCPT", "DATA", "QUIT", "AUTH") or to "." (the end of the
    // data). Unset ones accept: 220, 250, 250, 250, 250, 354, 221 and 250;
    // other verbs get 500.
    void Set(const std::string& when, Answer answer);

    uint16_t Port() const { return m_port; }

    // Everything the client sent, once it has closed the connection or the
    // time is up.
    std::string ReceivedAfterClose(std::chrono::seconds timeout = std::chrono::seconds(5));
    // Everything the client has sent so far.
    std::string ReceivedSoFar();

private:
    void Serve();
    // False when the connection is to end.
    bool Play(int client, const Answer& answer);
    Answer AnswerFor(const std::string& when);

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_clientGone;
    bool m_done = false;
    std::map<std::string, Answer> m_answers;
    std::string m_received;
    std::thread m_thread;
};
