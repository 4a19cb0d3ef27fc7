// An HTTP server for the update tests: tests/peers/http_peer.py on a free
// loopback port, serving the shipped registries with any <updated> date, a
// foreign XML file, error pages, redirects, version answers, a silent
// connection and bodies that never end. Stopped when the object goes.
#pragma once

#include "support/PeerProcess.h"
#include "support/TempDir.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class HttpPeer {
public:
    HttpPeer();
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    bool Running() const { return m_process->Port() != 0; }
    const std::string& Error() const { return m_process->Error(); }
    // "http://127.0.0.1:<port>" + path.
    wxString Url(const wxString& path) const;

    struct Request {
        std::string path;       // with its query, as sent
        std::string userAgent;
    };
    std::vector<Request> Requests() const;

private:
    TempDir m_dir;
    std::unique_ptr<PeerProcess> m_process;
};

// Text made safe for a URL's path or query ("%2F" for "/", ...).
wxString UrlEncoded(const wxString& text);
