#include "dialogs/WhoisServerList.h"

#include <algorithm>

wxArrayString WhoisServerList::Hosts() const {
    wxArrayString hosts;
    for (const ProxyEntry& server : m_servers)
        hosts.Add(server.host);
    return hosts;
}

std::optional<wxString> WhoisServerList::NameOf(const wxString& host) const {
    for (const ProxyEntry& server : m_servers)
        if (server.host == host)
            return server.name;
    return std::nullopt;
}

bool WhoisServerList::Apply(const WhoisServerEdit& edit) {
    if (edit.kind == WhoisServerEdit::Kind::Store) {
        const auto named = std::find_if(m_servers.begin(), m_servers.end(),
                                        [&edit](const ProxyEntry& server) { return server.name == edit.name; });
        if (named != m_servers.end())
            named->host = edit.host;
        else
            m_servers.push_back({edit.name, edit.host});
        return true;
    }
    const auto hosted = std::find_if(m_servers.begin(), m_servers.end(),
                                     [&edit](const ProxyEntry& server) { return server.host == edit.host; });
    if (hosted == m_servers.end())
        return false;
    m_servers.erase(hosted);
    return true;
}
