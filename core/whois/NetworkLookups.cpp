#include "core/whois/NetworkLookups.h"

#include <wx/intl.h>

#include <map>

namespace {

// The lookup's lines go nowhere: only its outcome counts here.
class Unshown : public WhoisLookupObserver {
public:
    void Append(const wxString&) override {}
    void Progress(const wxString&) override {}
};

NetworkDesk FromCache(const IpAddress& address, const CachedContact& entry) {
    NetworkDesk desk(address);
    desk.state = NetworkDeskState::Found;
    desk.contact = entry.contact;
    desk.range = entry.range;
    desk.fromCache = true;
    desk.statusText = wxString::Format(_("Abuse contact: %s (found before for %s)"), entry.contact, entry.range.ToString());
    return desk;
}

NetworkDesk LookUp(const IpAddress& address, const NetworkLookupsRequest& request, ContactCache& cache,
                   const CancelFlag& cancel) {
    NetworkDesk desk(address);
    WhoisLookupRequest lookup = request.lookup;
    lookup.plan = request.planFor(address);
    if (lookup.plan.action != WhoisLookupPlan::Action::Query) {
        desk.statusText = lookup.plan.text;
        return desk;
    }
    Unshown unshown;
    const WhoisLookupOutcome outcome = RunWhoisLookup(lookup, unshown, cancel);
    desk.statusText = outcome.statusText;
    if (outcome.end == WhoisLookupEnd::Cancelled) {
        desk.state = NetworkDeskState::Cancelled;
        return desk;
    }
    if (!outcome.contact)
        return desk;
    desk.state = NetworkDeskState::Found;
    desk.contact = outcome.contact->address;
    desk.range = outcome.range ? *outcome.range : NetworkRange{address, address};
    cache.Store(*desk.range, desk.contact, cache.Now());
    return desk;
}

}  // namespace

std::vector<NetworkDesk> LookUpNetworks(const std::vector<IpAddress>& addresses, const NetworkLookupsRequest& request,
                                        ContactCache& cache, const CancelFlag& cancel, const NetworkDeskDone& done) {
    std::vector<NetworkDesk> desks;
    desks.reserve(addresses.size());
    // An address given again has its first answer, found or not.
    std::map<IpAddress::V6Bytes, size_t> seen;
    for (const IpAddress& address : addresses) {
        if (const auto before = seen.find(address.Bytes()); before != seen.end()) {
            desks.push_back(desks[before->second]);
        } else if (cancel.IsCancelled()) {
            desks.push_back(NetworkDesk(address, NetworkDeskState::Cancelled));
        } else if (const std::optional<CachedContact> entry = cache.Find(address)) {
            desks.push_back(FromCache(address, *entry));
        } else {
            desks.push_back(LookUp(address, request, cache, cancel));
        }
        seen.emplace(address.Bytes(), desks.size() - 1);
        if (done)
            done(desks.back());
    }
    return desks;
}
