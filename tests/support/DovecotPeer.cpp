#include "support/DovecotPeer.h"

#include "core/mailbox/ImapFolderName.h"

#include <algorithm>
#include <csignal>
#include <dirent.h>

const wxString DovecotPeer::kSpecialFolder = wxString::FromUTF8("Spam \"quoted\" Ünïcode & Ärger");

std::vector<std::string> DovecotPeer::JunkFixtures() {
    const std::string fixtures = std::string(VANTREL_TEST_PEERS_DIR) + "/../fixtures/";
    return {fixtures + "spam.eml", fixtures + "chains/aol.eml", fixtures + "chains/fastmail.eml",
            fixtures + "chains/exim-esmtps.eml", fixtures + "encoded-words.eml"};
}

DovecotPeer::DovecotPeer(size_t bulkMessages, bool plain) {
    const std::string folder = m_folder.Path().utf8_string();
    std::vector<std::string> args = {folder, "--user", kUser, "--password", kPassword,
                                     "--bulk", std::to_string(bulkMessages)};
    for (const std::string& fixture : JunkFixtures())
        args.insert(args.end(), {"--message", fixture});
    if (plain)
        args.push_back("--plain");
    m_peer = std::make_unique<PeerProcess>("dovecot_peer.py", args, folder + "/port");
    // The IMAP port is announced before the IMAPS one.
    const std::string port = ReadPeerFile(folder + "/imap-port");
    if (!port.empty())
        m_startTlsPort = static_cast<uint16_t>(std::stoi(port));
    const std::string group = ReadPeerFile(folder + "/dovecot-group");
    if (!group.empty())
        m_group = static_cast<pid_t>(std::stol(group));
}

void DovecotPeer::Freeze() const {
    if (m_group > 0)
        kill(-m_group, SIGSTOP);
}

DovecotPeer::~DovecotPeer() = default;

std::string DovecotPeer::Error() const {
    if (!m_peer)
        return "stopped";
    return m_peer->Error() + "\n" + ReadPeerFile(m_folder.File("dovecot.log").utf8_string());
}

ImapAccount DovecotPeer::Account(ImapSecurity security) const {
    ImapAccount account;
    account.server = "127.0.0.1";
    account.security = security;
    account.port = security == ImapSecurity::Imaps ? (m_peer ? m_peer->Port() : 0) : m_startTlsPort;
    account.user = kUser;
    account.password = wxString::FromUTF8(kPassword);
    account.caFile = m_folder.File("ca.pem");
    return account;
}

std::vector<std::string> DovecotPeer::StoredFiles(const wxString& folder) const {
    // Maildir++ as the peer lays it out: INBOX at the top, other folders
    // as ".name" in modified UTF-7.
    std::string path = m_folder.File("mail").utf8_string();
    if (folder != "INBOX")
        path += "/." + EncodeFolderName(folder);
    path += "/cur";
    std::vector<std::string> files;
    if (DIR* dir = opendir(path.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                files.push_back(path + "/" + entry->d_name);
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}
