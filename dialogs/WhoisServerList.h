// The WhoIs servers the window lists and edits ("proxies"): each a name and
// the host the lookup contacts. The window keeps its own list; every edit
// also goes out as a WhoisServerEdit, for the window that opened it to
// store.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <optional>
#include <vector>

struct ProxyEntry {
    wxString name;
    wxString host;
};

struct WhoisServerEdit {
    enum class Kind { Store, Delete };
    Kind kind = Kind::Store;
    wxString name;  // Store only
    wxString host;  // Store: the server's host; Delete: the host whose server goes
};

class WhoisServerList {
public:
    explicit WhoisServerList(std::vector<ProxyEntry> servers) : m_servers(std::move(servers)) {}

    // The hosts, in the list's order (empty ones too).
    wxArrayString Hosts() const;
    // The name of the first server whose host is exactly host.
    std::optional<wxString> NameOf(const wxString& host) const;
    bool IsEmpty() const { return m_servers.empty(); }

    // Store gives the server of that name the host, or adds it last; Delete
    // removes the first server of that host. False for a Delete that found none.
    bool Apply(const WhoisServerEdit& edit);

private:
    std::vector<ProxyEntry> m_servers;
};
