// The desks of a spam's sites that a report can go to, as its lookups left
// them: the network that hosts a site (its abuse e-mail, an address of the
// site, the URLs that lead to its hosts) and the registrar of a domain (its
// abuse e-mail, the domain, the URLs under it), the URLs with their hosts
// in A-labels. A desk without an e-mail
// (none found, or only a web form) gets no report.
#pragma once

#include "core/report/ReportDesk.h"
#include "core/sites/MessageSites.h"
#include "core/sites/SiteLookups.h"

bool IsReportable(const SiteNetworkLookup& network);
bool IsReportable(const SiteDomainLookup& domain);

// lookups.networks[network] as a report's desk.
ReportDesk HostingNetworkDesk(const MessageSites& sites, const SiteLookups& lookups, size_t network);
// The registrar of lookups.domains[domain] as a report's desk.
ReportDesk RegistrarReportDesk(const MessageSites& sites, const SiteLookups& lookups, size_t domain);
