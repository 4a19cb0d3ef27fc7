// How fast lookups of many addresses ask each registry. Registries limit
// the queries they answer: LACNIC about ten a minute before it refuses for
// minutes, RIPE NCC a number of personal-data objects a day ("ERROR:201:
// access denied"), RDAP services answer 429 Too Many Requests. Each
// service gets at most its number of queries in any minute, waited for
// on the lookup's own thread; one that refused is not asked again before
// the time it named (Retry-After) or the back-off has passed, and the
// addresses that needed it are asked later. Several lookups may share one.
#pragma once

#include "core/whois/PaceClock.h"
#include "core/whois/RegistryServers.h"

#include <wx/string.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

// One service paced on its own, and the setting its pace comes from.
struct PacedService {
    wxString key;   // "LACNIC", "RDAP rdap.lacnic.net", "whois.nic.ad.jp"
    wxString rate;  // one of kPaceRates
};

// The settings: the regional registries' WhoIs servers, every RDAP
// service (each on its own), and all other servers (national registries,
// rwhois servers, each on its own).
extern const char* const kPaceRates[7];

PacedService RdapService(const wxString& host);
PacedService WhoisService(const WhoisServer& server, const RegistryServers& registries);

struct RegistryPaceSettings {
    // Queries a minute, by the names of kPaceRates.
    std::map<wxString, long> perMinute{{"RIPE", 30}, {"ARIN", 30},  {"APNIC", 30}, {"LACNIC", 10},
                                       {"AFRINIC", 30}, {"RDAP", 30}, {"Other", 20}};
    // The pause after a refusal that names no time (LACNIC: "Please wait
    // five minutes before your next query").
    std::chrono::seconds backOff{300};
};

// The longest pause a service's Retry-After is taken for.
constexpr std::chrono::seconds kMaxBackOff{3600};

class RegistryPace {
public:
    enum class Turn { Go, BackedOff, Cancelled };

    explicit RegistryPace(RegistryPaceSettings settings = {}, PaceClock& clock = SteadyPaceClock());

    // Waits until the service may get one more query this minute, and
    // counts it; BackedOff at once (nothing counted) while it is paused.
    Turn TakeTurn(const PacedService& service, const CancelFlag& cancel);
    // The service refused for its limit: paused for retryAfter (at most
    // kMaxBackOff), else for the back-off.
    void BackOff(const PacedService& service, std::optional<std::chrono::seconds> retryAfter);
    // The end of its pause; a time already past when it has none.
    SteadyClock::time_point PausedUntil(const PacedService& service);

    PaceClock& Clock() const { return m_clock; }

private:
    struct State {
        std::deque<SteadyClock::time_point> lastMinute;  // the queries of the last minute, oldest first
        SteadyClock::time_point pausedUntil{};
    };

    const RegistryPaceSettings m_settings;
    PaceClock& m_clock;
    std::mutex m_mutex;
    std::map<wxString, State> m_states;
};
