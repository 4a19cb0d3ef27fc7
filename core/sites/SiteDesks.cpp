#include "core/sites/SiteDesks.h"

#include <algorithm>
#include <functional>

namespace {

// The URL with its host in A-labels, as a desk's tools look it up: a
// reader of the report who percent-encoded a Unicode host would name no
// host at all.
wxString AsciiUrl(const SiteLink& link) {
    if (link.host == link.asciiHost)
        return link.url;
    const size_t authority = link.url.find("://");
    const size_t host = authority == wxString::npos ? wxString::npos : link.url.find(link.host, authority + 3);
    if (host == wxString::npos)
        return link.url;
    wxString url = link.url;
    url.replace(host, link.host.length(), link.asciiHost);
    return url;
}

// The URLs of the links whose host is one the test takes, each once, in
// the order they stand in the message.
std::vector<wxString> UrlsOfHosts(const MessageSites& sites, const SiteLookups& lookups,
                                  const std::function<bool(const SiteHostLookup&)>& takes) {
    std::vector<wxString> urls;
    for (const SiteHostLookup& host : lookups.hosts) {
        if (!takes(host))
            continue;
        for (size_t index : host.links) {
            if (index >= sites.links.size())
                continue;
            const wxString url = AsciiUrl(sites.links[index]);
            if (std::find(urls.begin(), urls.end(), url) == urls.end())
                urls.push_back(url);
        }
    }
    return urls;
}

}  // namespace

bool IsReportable(const SiteNetworkLookup& network) {
    return network.state == SiteLookupState::Found && !network.abuseEmail.empty();
}

bool IsReportable(const SiteDomainLookup& domain) {
    return domain.state == SiteLookupState::Found && !domain.desk.abuseEmail.empty();
}

ReportDesk HostingNetworkDesk(const MessageSites& sites, const SiteLookups& lookups, size_t network) {
    const SiteNetworkLookup& lookup = lookups.networks.at(network);
    ReportDesk desk;
    desk.kind = ReportKind::HostingNetwork;
    desk.to = {lookup.abuseEmail};
    desk.name = lookup.range ? lookup.range->ToString() : lookup.asked.ToString();
    desk.address = lookup.asked.ToString();
    desk.urls = UrlsOfHosts(sites, lookups, [network](const SiteHostLookup& host) {
        return std::any_of(host.addresses.begin(), host.addresses.end(),
                           [network](const SiteAddress& address) { return address.network == network; });
    });
    return desk;
}

ReportDesk RegistrarReportDesk(const MessageSites& sites, const SiteLookups& lookups, size_t domain) {
    const SiteDomainLookup& lookup = lookups.domains.at(domain);
    ReportDesk desk;
    desk.kind = ReportKind::Registrar;
    desk.to = {lookup.desk.abuseEmail};
    desk.name = lookup.desk.registrarName;
    desk.domain = lookup.domain;
    desk.urls = UrlsOfHosts(sites, lookups, [domain](const SiteHostLookup& host) { return host.domain == domain; });
    return desk;
}
