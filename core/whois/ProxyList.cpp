#include "core/whois/ProxyList.h"

#include "core/config/ConfigFile.h"

#include <wx/intl.h>

namespace {

wxString ProxyKey(const wxString& name) { return wxString(kProxyList.group) + "/" + name + "/" + kProxyList.key; }

}  // namespace

wxArrayString ProxyHosts(wxConfigBase& config) {
    wxArrayString hosts;
    for (const NamedListEntry& entry : ReadNamedList(config, kProxyList))
        hosts.Add(entry.text);
    return hosts;
}

std::optional<wxString> ProxyNameOf(wxConfigBase& config, const wxString& host) {
    for (const NamedListEntry& entry : ReadNamedList(config, kProxyList))
        if (entry.text == host)
            return entry.group;
    return std::nullopt;
}

void StoreProxy(wxConfigBase& config, const wxString& name, const wxString& host) {
    config.Write(ProxyKey(name), host);
    config.Flush();
}

bool DeleteProxyByHost(wxConfigBase& config, const wxString& host) {
    const std::optional<wxString> name = ProxyNameOf(config, host);
    if (name)
        config.DeleteEntry(ProxyKey(*name), true);
    config.Flush();
    return name.has_value();
}

std::optional<wxString> ProxyEditRefusal(const wxString& name, const wxString& host) {
    if (host.Contains("\n"))
        return _("Multi-Line URL is not allowed");
    if (name.empty())
        return _("Please give the WhoIs server a name.");
    if (host.empty())
        return _("Please enter the URL (host name) of the WhoIs server.");
    if (name.Contains("/") || name.Contains("\n") || name.Contains("\r") || name == "." || name == "..")
        return wxString::Format(_("The name '%s' cannot be used: a WhoIs server's name may not hold '/' or a "
                                  "line break, nor be '.' or '..'."),
                                name);
    return std::nullopt;
}

wxString TrimBlanks(const wxString& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == wxString::npos)
        return wxString();
    return text.SubString(first, text.find_last_not_of(' '));
}
