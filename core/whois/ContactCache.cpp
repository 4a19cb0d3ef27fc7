#include "core/whois/ContactCache.h"

#include "core/whois/AnswerRange.h"
#include "core/whois/WhoisAnswer.h"

#include <algorithm>

ContactCache::ContactCache(std::chrono::seconds lifetime, std::function<WallClock::time_point()> now)
    : m_lifetime(lifetime), m_now(std::move(now)) {}

bool ContactCache::IsFresh(const CachedContact& entry, WallClock::time_point now) const {
    // An entry from the future (the clock was set back) is not trusted either.
    return entry.found <= now && now - entry.found < m_lifetime;
}

std::optional<CachedContact> ContactCache::Find(const IpAddress& address) const {
    const WallClock::time_point now = m_now();
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::optional<CachedContact> best;
    for (const CachedContact& entry : m_entries)
        if (entry.range.Contains(address) && IsFresh(entry, now) && (!best || entry.range.IsNarrowerThan(best->range)))
            best = entry;
    return best;
}

void ContactCache::Store(const NetworkRange& range, const wxString& contact, WallClock::time_point when) {
    const WallClock::time_point now = m_now();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const CachedContact& entry) {
                                       return entry.range == range || !IsFresh(entry, now);
                                   }),
                    m_entries.end());
    m_entries.push_back({range, contact, when});
}

std::vector<CachedContact> ContactCache::Entries() const {
    const WallClock::time_point now = m_now();
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CachedContact> fresh;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(fresh),
                 [&](const CachedContact& entry) { return IsFresh(entry, now); });
    return fresh;
}

void ContactCache::Restore(const std::vector<CachedContact>& entries) {
    const WallClock::time_point now = m_now();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
    for (const CachedContact& entry : entries) {
        // Kept entries come from a file: a range the wrong way round, one
        // wider than any network or a desk no mail can go to is none.
        const std::optional<NetworkRange> range = RangeBetween(entry.range.first, entry.range.last);
        if (!IsFresh(entry, now) || !range || !IsNetworkSized(*range) ||
            !IsContactAddress(std::wstring_view(entry.contact.wc_str(), entry.contact.length())))
            continue;
        // Of two kept for one range, the later.
        const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                       [&](const CachedContact& kept) { return kept.range == entry.range; });
        if (same == m_entries.end())
            m_entries.push_back(entry);
        else if (same->found < entry.found)
            *same = entry;
    }
}
