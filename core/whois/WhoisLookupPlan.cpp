#include "core/whois/WhoisLookupPlan.h"

#include "core/net/IpAddress.h"
#include "core/report/SenderProfile.h"
#include "core/whois/Ipv4Address.h"

#include <wx/intl.h>

const char* const kDefaultIanaEntry = "Default - IANA";

namespace {

WhoisLookupPlan Refusal(const wxString& text, bool pointAtLookItUp) {
    WhoisLookupPlan plan;
    plan.action = WhoisLookupPlan::Action::Refuse;
    plan.text = text;
    plan.pointAtLookItUp = pointAtLookItUp;
    return plan;
}

// Why the registry names no server to ask for a block.
wxString NoServerText(const wxString& status, const wxString& designation) {
    if (status == "LEGACY")
        return _("The IANA entry points to a Legacy entry: ") + designation + _("\nPlease choose a different proxy");
    if (status == "RESERVED")
        return _("The IP address points to a Reserved block of addresses: ") + designation +
               _("\nPlease check if a new file ") + _("ipv4-address-space.xml is available");
    if (status == "UNALLOCATED")
        return _("The IP address points to an UNALLOCATED block of addresses: ") + designation +
               _("\nPlease check if a new file ipv4-address") + _("-space.xml is available");
    return _("No WhoIs server specified in ") + _("ipv4-address-space.xml\nDesignation: ") + designation;
}

// The server for "Default - IANA", or the refusal.
WhoisLookupPlan PlanFromRegistry(uint32_t address, const IanaRegistry& registry, const wxString& dataFileName) {
    if (!registry.IsLoaded())
        return Refusal(_("The IANA data file '") + dataFileName + _(" is not available\nPlease choose a different proxy"),
                       true);
    const IanaRecord record = registry.FindIanaRecord(address).value_or(IanaRecord());
    if (record.whois.empty())
        return Refusal(NoServerText(record.status, record.designation), true);
    WhoisLookupPlan plan;
    plan.action = WhoisLookupPlan::Action::Query;
    // A server named for a block that is neither allocated nor legacy is
    // not asked: the entry's own text is looked up and not found.
    plan.server.host = record.status == "ALLOCATED" || record.status == "LEGACY" ? record.whois
                                                                                 : wxString(kDefaultIanaEntry);
    return plan;
}

}  // namespace

std::optional<WhoisServer> ParseServerEntry(const wxString& entry) {
    const size_t colon = entry.find(':');
    if (colon == wxString::npos || entry.find(':', colon + 1) != wxString::npos)
        return WhoisServer{entry, kWhoisPort};
    const wxString portText = entry.Mid(colon + 1);
    const std::optional<uint16_t> port = portText.empty() ? std::nullopt : ParsePort(portText);
    if (!port)
        return std::nullopt;
    return WhoisServer{entry.Left(colon), *port};
}

WhoisLookupPlan PlanWhoisLookup(const wxString& queryAddress, const wxString& selectedEntry,
                                const IanaRegistry& registry, const wxString& dataFileName) {
    const std::optional<uint32_t> address = ParseIpv4(queryAddress);
    if (!address)
        return Refusal(wxString::Format(_("'%s' is not a valid IP address"), queryAddress), false);
    if (const std::optional<wxString> range = RefusedRangeText(*address))
        return Refusal(queryAddress + *range, false);
    if (queryAddress.utf8_str().length() + 2 > kMaxWhoisQueryBytes)
        return Refusal(wxString::Format(_("'%s' is too long to send: a WhoIs query holds at most %zu characters"),
                                        queryAddress, kMaxWhoisQueryBytes - 2),
                       false);

    WhoisLookupPlan plan;
    if (selectedEntry == kDefaultIanaEntry) {
        plan = PlanFromRegistry(*address, registry, dataFileName);
    } else if (selectedEntry.empty()) {
        plan.action = WhoisLookupPlan::Action::AskForServer;
        return plan;
    } else if (const std::optional<WhoisServer> server = ParseServerEntry(selectedEntry)) {
        plan.action = WhoisLookupPlan::Action::Query;
        plan.server = *server;
    } else {
        return Refusal(wxString::Format(_("Can't set port %s on WhoIs Server: %s"),
                                        selectedEntry.AfterFirst(':'), selectedEntry.BeforeFirst(':')),
                       false);
    }
    if (plan.action == WhoisLookupPlan::Action::Query)
        plan.query = queryAddress;
    return plan;
}
