#include "support/SmtpPeer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <wx/filename.h>

namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool Listens(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

bool ReadWholeFile(const std::string& path, std::string& into) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    into = text.str();
    return true;
}

}  // namespace

uint16_t FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

SmtpPeer::SmtpPeer() {
    char pattern[] = "/tmp/vantrel-smtp-XXXXXX";
    if (!mkdtemp(pattern)) {
        m_error = "no spool folder";
        return;
    }
    m_spool = pattern;
    m_port = FreeLoopbackPort();
    const std::string listen = "127.0.0.1:" + std::to_string(m_port);
    const std::vector<std::string> args = {"python3", "-m", "aiosmtpd", "-n", "-l", listen,
                                           "-c", "smtp_capture.Capture", m_spool};
    if (!m_server.Start("/usr/bin/python3", args, {std::string("PYTHONPATH=") + VANTREL_TEST_PEERS_DIR})) {
        m_error = "cannot start /usr/bin/python3";
        return;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Listens(m_port))
            return;
        if (m_server.HasEnded()) {
            m_error = "aiosmtpd ended at start (is python3-aiosmtpd installed?)";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_error = "aiosmtpd did not listen on " + listen;
}

SmtpPeer::~SmtpPeer() {
    m_server.Stop();
    if (!m_spool.empty())
        wxFileName::Rmdir(m_spool, wxPATH_RMDIR_RECURSIVE);
}

std::vector<ReceivedMail> SmtpPeer::Mails() const {
    std::vector<ReceivedMail> mails;
    for (int n = 1;; ++n) {
        const std::string base = m_spool + "/msg-" + std::to_string(n);
        ReceivedMail mail;
        std::string envelope;
        if (!ReadWholeFile(base + ".env", envelope) || !ReadWholeFile(base + ".eml", mail.data))
            return mails;
        std::istringstream lines(envelope);
        std::getline(lines, mail.mailFrom);
        for (std::string recipient; std::getline(lines, recipient);)
            mail.recipients.push_back(recipient);
        mails.push_back(mail);
    }
}
