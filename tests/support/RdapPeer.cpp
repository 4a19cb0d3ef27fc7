#include "support/RdapPeer.h"

#include <sstream>

RdapPeer::RdapPeer(const RdapAuthority& authority, const RdapPeerOptions& options) : m_plain(options.plain) {
    const std::string portFile = m_dir.File("port").utf8_string();
    std::vector<std::string> args = {"--port-file", portFile, "--log", m_dir.File("requests").utf8_string(),
                                     "--certs", authority.Folder().utf8_string()};
    if (!options.answer.empty())
        args.insert(args.end(), {"--answer", options.answer});
    if (options.status != 0)
        args.insert(args.end(), {"--status", std::to_string(options.status)});
    if (options.statusFirst > 0)
        args.insert(args.end(), {"--status-first", std::to_string(options.statusFirst)});
    args.insert(args.end(), {"--retry-after", options.retryAfter});
    if (!options.redirectTo.empty())
        args.insert(args.end(), {"--redirect-to", options.redirectTo});
    if (options.silent)
        args.push_back("--silent");
    if (options.plain)
        args.push_back("--plain");
    if (options.delay > 0)
        args.insert(args.end(), {"--delay", std::to_string(options.delay)});
    if (options.drip > 0)
        args.insert(args.end(), {"--drip", std::to_string(options.drip)});
    if (options.cut)
        args.push_back("--cut");
    m_process = std::make_unique<PeerProcess>("rdap_peer.py", args, portFile);
}

RdapPeer::~RdapPeer() = default;

wxString RdapPeer::Base() const {
    return wxString::Format("%s://127.0.0.1:%u/rdap/", m_plain ? "http" : "https",
                            static_cast<unsigned>(m_process->Port()));
}

std::vector<RdapPeer::Request> RdapPeer::Requests() const {
    std::istringstream lines(ReadPeerFile(m_dir.File("requests").utf8_string()));
    std::vector<Request> requests;
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        requests.push_back({line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1)});
    }
    return requests;
}

std::string RdapFixture(const std::string& name) {
    return ReadPeerFile(std::string(VANTREL_TEST_PEERS_DIR) + "/rdap/" + name);
}

std::string RdapEntityFlood(size_t bytes) {
    std::string body = R"({"objectClassName": "ip network", "entities": [{"roles": ["abuse"], )"
                       R"("vcardArray": ["vcard", [["email", {}, "text", "abuse@flood.example"]]]})";
    body.reserve(bytes + 8);
    while (body.size() < bytes)
        body += ",{}";
    return body + "]}";
}
