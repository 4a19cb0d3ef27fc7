#include "core/whois/RegistryPace.h"

#include <algorithm>

namespace {

constexpr std::chrono::minutes kPaceWindow{1};

}  // namespace

const char* const kPaceRates[7] = {"RIPE", "ARIN", "APNIC", "LACNIC", "AFRINIC", "RDAP", "Other"};

PacedService RdapService(const wxString& host) { return {"RDAP " + host.Lower(), "RDAP"}; }

PacedService WhoisService(const WhoisServer& server, const RegistryServers& registries) {
    const wxString registry = registries.RegistryOf(server);
    for (const char* const rate : kPaceRates)
        if (!registry.empty() && registry == rate)
            return {registry, rate};
    return {registry.empty() ? ServerText(server).Lower() : registry, "Other"};
}

RegistryPace::RegistryPace(RegistryPaceSettings settings, PaceClock& clock)
    : m_settings(std::move(settings)), m_clock(clock) {}

RegistryPace::Turn RegistryPace::TakeTurn(const PacedService& service, const CancelFlag& cancel) {
    const auto rate = m_settings.perMinute.find(service.rate);
    const size_t perMinute = static_cast<size_t>(std::max(1L, rate == m_settings.perMinute.end() ? 1L : rate->second));
    for (;;) {
        if (cancel.IsCancelled())
            return Turn::Cancelled;
        SteadyClock::time_point next;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            State& state = m_states[service.key];
            const SteadyClock::time_point now = m_clock.Now();
            if (now < state.pausedUntil)
                return Turn::BackedOff;
            while (!state.lastMinute.empty() && state.lastMinute.front() + kPaceWindow <= now)
                state.lastMinute.pop_front();
            if (state.lastMinute.size() < perMinute) {
                state.lastMinute.push_back(now);
                return Turn::Go;
            }
            next = state.lastMinute.front() + kPaceWindow;
        }
        // Another lookup may take the turn first, or a refusal pause the
        // service meanwhile: looked at again after the wait.
        if (!m_clock.WaitUntil(next, cancel))
            return Turn::Cancelled;
    }
}

void RegistryPace::BackOff(const PacedService& service, std::optional<std::chrono::seconds> retryAfter) {
    const std::chrono::seconds pause =
        retryAfter ? std::clamp(*retryAfter, std::chrono::seconds(1), kMaxBackOff) : m_settings.backOff;
    const std::lock_guard<std::mutex> lock(m_mutex);
    State& state = m_states[service.key];
    state.pausedUntil = std::max(state.pausedUntil, m_clock.Now() + pause);
}

SteadyClock::time_point RegistryPace::PausedUntil(const PacedService& service) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_states[service.key].pausedUntil;
}
