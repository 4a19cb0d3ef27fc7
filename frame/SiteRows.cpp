#include "frame/SiteRows.h"

#include "core/sites/SiteDesks.h"

#include <wx/intl.h>

#include <set>

namespace {

// What the host's links say of it: their marks, once each.
wxString MarksOf(const MessageSites& sites, const SiteHostLookup& host) {
    std::set<wxString> seen;
    wxString marks;
    const auto add = [&](const wxString& mark) {
        if (seen.insert(mark).second)
            marks += (marks.empty() ? "" : ", ") + mark;
    };
    for (size_t index : host.links) {
        if (index >= sites.links.size())
            continue;
        const SiteLink& link = sites.links[index];
        if (link.deceptive)
            add(_("deceptive link"));
        if (link.shortener)
            add(_("URL shortener"));
        if (!link.wrapperName.empty())
            add(wxString::Format(_("behind %s"), link.wrapperName));
    }
    return marks;
}

SiteRow HostRow(const MessageSites& sites, const SiteHostLookup& host, size_t index) {
    SiteRow row;
    row.kind = SiteRow::Kind::Host;
    row.index = index;
    row.site = host.host;
    if (host.asciiHost != host.host)
        row.site += " (" + host.asciiHost + ")";
    const wxString marks = MarksOf(sites, host);
    if (!marks.empty())
        row.site += " [" + marks + "]";
    for (const SiteAddress& address : host.addresses) {
        row.contact += (row.contact.empty() ? "" : ", ") + address.address.ToString();
        if (!IsLookedUpScope(address.scope))
            row.contact += " " + wxString(_("(private)"));
    }
    if (host.addresses.empty())
        row.contact = host.problem;
    row.state = SiteStateText(host.state);
    return row;
}

SiteRow NetworkRow(const SiteNetworkLookup& network, size_t index) {
    SiteRow row;
    row.kind = SiteRow::Kind::HostingNetwork;
    row.index = index;
    const wxString range = network.range ? network.range->ToString() : network.asked.ToString();
    row.site = "    " + wxString::Format(_("Hosting network %s"), range);
    row.contact = network.abuseEmail.empty() ? network.status : network.abuseEmail;
    row.state = SiteStateText(network.state);
    row.desk = wxString::Format("network %zu", index);
    row.reportable = IsReportable(network);
    return row;
}

// A registry's https link that a browser can be handed as it stands: no
// blank or control character that would make it another link or none.
bool IsOpenableForm(const wxString& link) {
    if (!link.Lower().StartsWith("https://"))
        return false;
    for (const wxUniChar c : link)
        if (c.GetValue() <= 0x20 || c.GetValue() == 0x7f)
            return false;
    return true;
}

// The domain as the host shows it: its last labels, in Unicode where the
// host is, the A-labels beside them.
wxString DomainShown(const SiteHostLookup& host, const wxString& domain) {
    if (host.host == host.asciiHost)
        return domain;
    const size_t labels = domain.Freq('.') + 1;
    size_t start = host.host.length();
    for (size_t dots = 0; dots < labels && start != wxString::npos; ++dots)
        start = start == 0 ? wxString::npos : host.host.rfind('.', start - 1);
    const wxString unicode = start == wxString::npos ? host.host : host.host.Mid(start + 1);
    return unicode == domain ? domain : unicode + " (" + domain + ")";
}

SiteRow RegistrarRow(const SiteHostLookup& host, const SiteDomainLookup& domain, size_t index) {
    SiteRow row;
    row.kind = SiteRow::Kind::Registrar;
    row.index = index;
    const RegistrarDesk& desk = domain.desk;
    const wxString shown = DomainShown(host, domain.domain);
    row.site = "    " + (desk.registrarName.empty()
                             ? wxString::Format(_("Registrar of %s"), shown)
                             : wxString::Format(_("Registrar of %s: %s"), shown, desk.registrarName));
    if (!desk.abuseEmail.empty()) {
        row.contact = desk.abuseEmail;
    } else if (IsOpenableForm(desk.abuseForm)) {
        // Only a web form: the browser opens it when the user asks.
        row.contact = wxString::Format(_("web form %s"), desk.abuseForm);
        row.form = desk.abuseForm;
    } else if (!desk.abuseForm.empty()) {
        row.contact = _("a web form whose link no browser can open");
    } else {
        row.contact = desk.reason;
    }
    row.state = SiteStateText(domain.state);
    row.desk = wxString::Format("registrar %zu", index);
    row.reportable = IsReportable(domain);
    return row;
}

}  // namespace

wxString SiteStateText(SiteLookupState state) {
    switch (state) {
        case SiteLookupState::Waiting: return _("waiting");
        case SiteLookupState::LookingUp: return _("looking up");
        case SiteLookupState::Found: return _("found");
        case SiteLookupState::None: return _("none");
        case SiteLookupState::Refused: return _("refused");
        case SiteLookupState::Error: return _("error");
        case SiteLookupState::Private: return _("private");
        case SiteLookupState::Cancelled: return _("stopped");
    }
    return wxString();
}

std::vector<SiteRow> SiteRowsOf(const MessageSites& sites, const SiteLookups& lookups) {
    std::vector<SiteRow> rows;
    std::set<size_t> networksShown;
    std::set<size_t> domainsShown;
    for (size_t h = 0; h < lookups.hosts.size(); ++h) {
        const SiteHostLookup& host = lookups.hosts[h];
        rows.push_back(HostRow(sites, host, h));
        for (const SiteAddress& address : host.addresses)
            if (address.network && *address.network < lookups.networks.size() &&
                networksShown.insert(*address.network).second)
                rows.push_back(NetworkRow(lookups.networks[*address.network], *address.network));
        if (host.domain && *host.domain < lookups.domains.size() && domainsShown.insert(*host.domain).second)
            rows.push_back(RegistrarRow(host, lookups.domains[*host.domain], *host.domain));
    }
    return rows;
}
