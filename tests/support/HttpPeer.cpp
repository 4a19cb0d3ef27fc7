#include "support/HttpPeer.h"

#include <curl/curl.h>

#include <sstream>

HttpPeer::HttpPeer() {
    const std::string portFile = m_dir.File("port").utf8_string();
    m_process = std::make_unique<PeerProcess>(
        "http_peer.py",
        std::vector<std::string>{"--port-file", portFile, "--log", m_dir.File("requests").utf8_string(),
                                 "--registry", std::string(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml",
                                 "--registry6",
                                 std::string(VANTREL_RESOURCES_DIR) + "/ipv6-unicast-address-assignments.xml"},
        portFile);
}

HttpPeer::~HttpPeer() = default;

wxString HttpPeer::Url(const wxString& path) const {
    return wxString::Format("http://127.0.0.1:%u", static_cast<unsigned>(m_process->Port())) + path;
}

std::vector<HttpPeer::Request> HttpPeer::Requests() const {
    std::istringstream lines(ReadPeerFile(m_dir.File("requests").utf8_string()));
    std::vector<Request> requests;
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        requests.push_back({line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1)});
    }
    return requests;
}

wxString UrlEncoded(const wxString& text) {
    const std::string bytes = text.utf8_string();
    char* escaped = curl_easy_escape(nullptr, bytes.data(), static_cast<int>(bytes.size()));
    const wxString result = wxString::FromUTF8(escaped);
    curl_free(escaped);
    return result;
}
