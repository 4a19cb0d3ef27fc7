#include "support/WhoisPeer.h"

#include <sstream>

WhoisPeer::WhoisPeer(const WhoisPeerOptions& options) {
    const std::string portFile = m_dir.File("port").utf8_string();
    std::vector<std::string> args = {"--port-file", portFile, "--log", m_dir.File("queries").utf8_string(),
                                     "--behaviour", options.behaviour, "--chunk", std::to_string(options.chunk),
                                     "--pause", std::to_string(options.pause)};
    if (!options.answer.empty())
        args.insert(args.end(), {"--answer", options.answer});
    if (!options.appendHex.empty())
        args.insert(args.end(), {"--append-hex", options.appendHex});
    for (const std::string& rule : options.when)
        args.insert(args.end(), {"--when", rule});
    for (const std::string& rule : options.rewrite)
        args.insert(args.end(), {"--rewrite", rule});
    if (!options.refuseFirst.empty())
        args.insert(args.end(), {"--refuse-first", options.refuseFirst});
    if (options.delay > 0)
        args.insert(args.end(), {"--delay", std::to_string(options.delay)});
    m_process = std::make_unique<PeerProcess>("whois_responder.py", args, portFile);
}

WhoisPeer::~WhoisPeer() = default;

std::vector<std::string> WhoisPeer::Queries() const {
    std::istringstream lines(ReadPeerFile(m_dir.File("queries").utf8_string()));
    std::vector<std::string> queries;
    for (std::string line; std::getline(lines, line);)
        queries.push_back(line);
    return queries;
}

std::string WhoisFixture(const std::string& name) {
    return ReadPeerFile(std::string(VANTREL_TEST_PEERS_DIR) + "/whois/" + name);
}
