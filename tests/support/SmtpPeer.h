// A real SMTP server for the sending tests: aiosmtpd from Debian's
// python3-aiosmtpd, started on a free loopback port with the capture
// handler of tests/peers, stopped when the object goes.
#pragma once

#include "support/ChildProcess.h"

#include <cstdint>
#include <string>
#include <vector>

struct ReceivedMail {
    std::string mailFrom;
    std::vector<std::string> recipients;
    std::string data;  // the mail data as received, CR LF kept
};

class SmtpPeer {
public:
    SmtpPeer();  // starts the server and waits until it listens
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer&) = delete;
    SmtpPeer& operator=(const SmtpPeer&) = delete;

    // False when the server could not be started; Error() says why.
    bool Running() const { return m_server.Running(); }
    const std::string& Error() const { return m_error; }
    uint16_t Port() const { return m_port; }

    // The messages accepted so far, in order.
    std::vector<ReceivedMail> Mails() const;

private:
    std::string m_spool;
    std::string m_error;
    uint16_t m_port = 0;
    ChildProcess m_server;
};

// A loopback port that nothing listens on at the moment of the call.
uint16_t FreeLoopbackPort();
