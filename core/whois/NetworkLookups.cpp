#include "core/whois/NetworkLookups.h"

#include <wx/intl.h>

#include <algorithm>
#include <map>

namespace {

// The lookup's lines go nowhere: only its outcome counts here.
class Unshown : public WhoisLookupObserver {
public:
    void Append(const wxString&) override {}
    void Progress(const wxString&) override {}
};

NetworkDesk FromCache(const IpAddress& address, const CachedContact& entry) {
    NetworkDesk desk(address, NetworkDeskState::Found);
    desk.contact = entry.contact;
    desk.range = entry.range;
    desk.fromCache = true;
    desk.statusText = wxString::Format(_("Abuse contact: %s (found before for %s)"), entry.contact, entry.range.ToString());
    return desk;
}

class Run {
public:
    Run(const NetworkLookupsRequest& request, ContactCache& cache, const CancelFlag& cancel,
        const NetworkDeskDone& done)
        : m_request(request), m_cache(cache), m_cancel(cancel), m_done(done) {}

    std::vector<NetworkDesk> LookUpAll(const std::vector<IpAddress>& addresses) {
        std::map<IpAddress::V6Bytes, size_t> seen;
        for (size_t i = 0; i < addresses.size(); ++i) {
            m_desks.emplace_back(addresses[i]);
            m_copies.emplace_back();
            m_finished.push_back(false);
            if (const auto first = seen.find(addresses[i].Bytes()); first != seen.end()) {
                // Its first answer, found or not, once that is known.
                if (m_finished[first->second])
                    Finish(i, m_desks[first->second]);
                else
                    m_copies[first->second].push_back(i);
            } else {
                seen.emplace(addresses[i].Bytes(), i);
                Attempt(i, 1);
            }
        }
        AskAgainLater();
        return std::move(m_desks);
    }

private:
    struct Later {
        size_t index;
        int attempts;  // made so far
        SteadyClock::time_point at;
    };

    void Attempt(size_t index, int attempts) {
        const IpAddress& address = m_desks[index].address;
        if (m_cancel.IsCancelled())
            return Finish(index, NetworkDesk(address, NetworkDeskState::Cancelled));
        if (const std::optional<CachedContact> entry = m_cache.Find(address))
            return Finish(index, FromCache(address, *entry));
        WhoisLookupRequest lookup = m_request.lookup;
        lookup.plan = m_request.planFor(address);
        NetworkDesk desk(address);
        if (lookup.plan.action != WhoisLookupPlan::Action::Query) {
            desk.statusText = lookup.plan.text;
            return Finish(index, desk);
        }
        Unshown unshown;
        const WhoisLookupOutcome outcome = RunWhoisLookup(lookup, unshown, m_cancel);
        desk.statusText = outcome.statusText;
        if (outcome.end == WhoisLookupEnd::Cancelled) {
            desk.state = NetworkDeskState::Cancelled;
        } else if (outcome.contact) {
            desk.state = NetworkDeskState::Found;
            desk.contact = outcome.contact->address;
            desk.range = outcome.range ? *outcome.range : NetworkRange{address, address};
            m_cache.Store(*desk.range, desk.contact, m_cache.Now());
        } else if (outcome.askAgainAt) {
            if (attempts < kMaxPacedAttempts) {
                m_later.push_back({index, attempts, *outcome.askAgainAt});
                return;
            }
            desk.state = NetworkDeskState::Refused;
        }
        Finish(index, desk);
    }

    // The addresses a registry refused or paused, each once its pause is
    // over, the earliest first, while the others went on.
    void AskAgainLater() {
        while (!m_later.empty()) {
            const auto next = std::min_element(m_later.begin(), m_later.end(),
                                               [](const Later& a, const Later& b) { return a.at < b.at; });
            const Later later = *next;
            m_later.erase(next);
            if (!m_cancel.IsCancelled())
                m_request.lookup.pace->Clock().WaitUntil(later.at, m_cancel);
            Attempt(later.index, later.attempts + 1);
        }
    }

    void Finish(size_t index, const NetworkDesk& desk) {
        m_desks[index] = desk;
        m_finished[index] = true;
        if (m_done)
            m_done(m_desks[index]);
        for (const size_t copy : m_copies[index])
            Finish(copy, desk);
    }

    const NetworkLookupsRequest& m_request;
    ContactCache& m_cache;
    const CancelFlag& m_cancel;
    const NetworkDeskDone& m_done;
    std::vector<NetworkDesk> m_desks;
    std::vector<std::vector<size_t>> m_copies;  // by the index of the first of an address: those given again
    std::vector<bool> m_finished;
    std::vector<Later> m_later;
};

}  // namespace

std::vector<NetworkDesk> LookUpNetworks(const std::vector<IpAddress>& addresses, const NetworkLookupsRequest& request,
                                        ContactCache& cache, const CancelFlag& cancel, const NetworkDeskDone& done) {
    return Run(request, cache, cancel, done).LookUpAll(addresses);
}
