// The abuse desks found, each kept for the network it stands for (the
// range of the answer it came from), so that lookups of many addresses ask
// each network once: for a mailbox of spam, for the sites of one message,
// and across runs when the entries are kept (Entries and Restore give and
// take them as plain values). An entry is fresh for a lifetime (a day
// unless set) from when it was found; a stale one is never given and is
// dropped. Several lookups may use one cache at once.
#pragma once

#include "core/net/NetworkRange.h"

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

using WallClock = std::chrono::system_clock;

struct CachedContact {
    NetworkRange range;
    wxString contact;  // the desk's mail address
    WallClock::time_point found;
};

constexpr std::chrono::hours kDefaultContactLifetime{24};

class ContactCache {
public:
    // now: the time entries are judged by; the system's clock unless a
    // test drives its own.
    explicit ContactCache(std::chrono::seconds lifetime = kDefaultContactLifetime,
                          std::function<WallClock::time_point()> now = WallClock::now);

    // A fresh entry whose range holds the address; of several, the one of
    // the narrowest range (a customer's network inside its provider's).
    std::optional<CachedContact> Find(const IpAddress& address) const;
    // Keeps the desk for the range, in the place of an entry of the same range.
    void Store(const NetworkRange& range, const wxString& contact, WallClock::time_point when);

    // The fresh entries, to be kept until the next run.
    std::vector<CachedContact> Entries() const;
    // Takes the kept entries in the place of those it holds; stale ones are left out.
    void Restore(const std::vector<CachedContact>& entries);

    std::chrono::seconds Lifetime() const { return m_lifetime; }
    // The time of the cache's clock, for what is found now.
    WallClock::time_point Now() const { return m_now(); }

private:
    bool IsFresh(const CachedContact& entry, WallClock::time_point now) const;

    const std::chrono::seconds m_lifetime;
    const std::function<WallClock::time_point()> m_now;
    mutable std::mutex m_mutex;
    std::vector<CachedContact> m_entries;
};
