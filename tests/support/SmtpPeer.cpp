#include "support/SmtpPeer.h"

#include "support/Spawn.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <wx/base64.h>
#include <wx/filename.h>

namespace {

bool ReadWholeFile(const std::string& path, std::string& into) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    into = text.str();
    return true;
}

// Starts python3 with a script of tests/peers (which is also its module
// path), its output to outputFile when one is given; -1 on failure.
pid_t StartPython(std::vector<std::string> args, const std::string& outputFile = {}) {
    args[0] = std::string(VANTREL_TEST_PEERS_DIR) + "/" + args[0];
    args.insert(args.begin(), {"-W", "ignore"});
    return SpawnProgram("/usr/bin/python3", args, {"PYTHONPATH=" + std::string(VANTREL_TEST_PEERS_DIR)}, {},
                        outputFile);
}

}  // namespace

SmtpPeer::SmtpPeer(const SmtpPeerOptions& options, const std::string& loginRefusal) {
    char pattern[] = "/tmp/vantrel-smtp-XXXXXX";
    if (!mkdtemp(pattern)) {
        m_error = "no spool folder";
        return;
    }
    m_spool = pattern;
    std::vector<std::string> args = {"smtp_peer.py", m_spool};
    static const std::map<SmtpPeerOptions::Security, std::string> kSecurity = {
        {SmtpPeerOptions::Security::None, "none"},
        {SmtpPeerOptions::Security::StartTls, "starttls"},
        {SmtpPeerOptions::Security::Tls, "tls"}};
    args.insert(args.end(), {"--security", kSecurity.at(options.security)});
    if (!options.user.empty())
        args.insert(args.end(), {"--login", options.user + ":" + options.password});
    if (!options.loginOffered)
        args.push_back("--no-login-offer");
    if (!loginRefusal.empty())
        args.insert(args.end(), {"--refuse-login", loginRefusal});

    m_pid = StartPython(args);
    if (m_pid < 0) {
        m_error = "cannot start /usr/bin/python3";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string port;
        if (ReadWholeFile(m_spool + "/port", port) && !port.empty()) {
            m_port = static_cast<uint16_t>(std::stoi(port));
            return;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_error = "the SMTP peer ended at start (are python3-aiosmtpd and openssl installed?)";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_error = "the SMTP peer did not listen";
}

SmtpPeer::~SmtpPeer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    if (!m_spool.empty())
        wxFileName::Rmdir(m_spool, wxPATH_RMDIR_RECURSIVE);
}

std::vector<ReceivedMail> SmtpPeer::Mails() const {
    std::vector<ReceivedMail> mails;
    for (int n = 1;; ++n) {
        const std::string base = m_spool + "/msg-" + std::to_string(n);
        ReceivedMail mail;
        std::string envelope;
        if (!ReadWholeFile(base + ".env", envelope) || !ReadWholeFile(base + ".eml", mail.data) ||
            !ReadWholeFile(base + ".wire", mail.wire))
            return mails;
        std::istringstream lines(envelope);
        std::getline(lines, mail.mailFrom);
        for (std::string recipient; std::getline(lines, recipient);)
            mail.recipients.push_back(recipient);
        mails.push_back(mail);
    }
}

std::vector<std::string> SmtpPeer::Commands() const {
    std::string noted;
    ReadWholeFile(m_spool + "/commands", noted);
    std::istringstream lines(noted);
    std::vector<std::string> verbs;
    for (std::string verb; std::getline(lines, verb);)
        verbs.push_back(verb);
    return verbs;
}

ParsedMail ParseMail(const std::string& data) {
    ParsedMail parsed;
    char pattern[] = "/tmp/vantrel-mail-XXXXXX";
    if (!mkdtemp(pattern)) {
        parsed.error = "no temporary folder";
        return parsed;
    }
    const std::string folder = pattern;
    std::ofstream(folder + "/mail.eml", std::ios::binary) << data;
    const pid_t pid = StartPython({"parse_mail.py", folder + "/mail.eml"}, folder + "/parsed.txt");
    int status = 0;
    std::string output;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !ReadWholeFile(folder + "/parsed.txt", output))
        parsed.error = "the parser did not run";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);

    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string name, encoded; lines >> name;) {
        std::getline(lines, encoded);
        const wxMemoryBuffer bytes = wxBase64Decode(wxString(encoded).Trim(false));
        values[name] = std::string(static_cast<const char*>(bytes.GetData()), bytes.GetDataLen());
    }
    if (parsed.error.empty() && values.empty())
        parsed.error = "the parser said nothing";
    const std::map<std::string, std::string*> fields = {
        {"error", &parsed.error},         {"from", &parsed.from},
        {"fromName", &parsed.fromName},   {"fromAddress", &parsed.fromAddress},
        {"to", &parsed.to},               {"subject", &parsed.subject},
        {"organization", &parsed.organization}, {"date", &parsed.date},
        {"messageId", &parsed.messageId}, {"contentType", &parsed.contentType},
        {"charset", &parsed.charset},     {"transferEncoding", &parsed.transferEncoding},
        {"body", &parsed.body}};
    for (const auto& [name, field] : fields) {
        if (values.count(name))
            *field = values[name];
    }
    parsed.hasBcc = values["hasBcc"] == "1";
    parsed.dateParses = values["dateParses"] == "1";
    return parsed;
}
