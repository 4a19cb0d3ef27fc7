// A real SMTP server for the sending tests: aiosmtpd from Debian's
// python3-aiosmtpd, run by tests/peers/smtp_peer.py on a free loopback
// port, plain, with STARTTLS or with TLS from the start, with or without a
// login; stopped when the object goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

struct ReceivedMail {
    std::string mailFrom;
    std::vector<std::string> recipients;
    std::string data;  // the mail data as received, CR LF kept
    // The bytes sent after DATA was accepted, exactly as they came: full
    // stops still doubled, the end-of-data line included.
    std::string wire;
};

struct SmtpPeerOptions {
    enum class Security { None, StartTls, Tls };
    Security security = Security::None;
    // When set, mail is taken only after this login, offered over TLS only.
    std::string user;
    std::string password;
    // False: the server's EHLO reply lists no AUTH at all.
    bool loginOffered = true;
};

class SmtpPeer {
public:
    // Starts it and waits until it listens. With loginRefusal set, every
    // login is answered with that reply ("504 5.5.4 not now") instead.
    explicit SmtpPeer(const SmtpPeerOptions& options = {}, const std::string& loginRefusal = {});
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer&) = delete;
    SmtpPeer& operator=(const SmtpPeer&) = delete;

    // False when the server could not be started; Error() says why.
    bool Running() const { return m_pid > 0; }
    const std::string& Error() const { return m_error; }
    uint16_t Port() const { return m_port; }
    // The authority that signed the server's certificate (TLS peers only).
    std::string CaFile() const { return m_spool + "/ca.pem"; }

    // The messages accepted so far, in order.
    std::vector<ReceivedMail> Mails() const;
    // The verb of every command the server was sent so far ("EHLO",
    // "MAIL", ...), in order; each is noted before the server answers it.
    std::vector<std::string> Commands() const;

private:
    std::string m_spool;
    std::string m_error;
    uint16_t m_port = 0;
    pid_t m_pid = -1;
};


// The mail as Python's e-mail parser reads it with its strict policy (any
// defect is an error): decoded header values and body, one per name.
// "error" is set when the parser refused the mail.
struct ParsedMail {
    std::string error;
    std::string from, fromName, fromAddress, to, subject, organization, date, messageId, contentType,
        charset, transferEncoding, body;
    bool hasBcc = false;
    bool dateParses = false;
};
ParsedMail ParseMail(const std::string& data);
