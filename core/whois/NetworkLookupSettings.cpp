#include "core/whois/NetworkLookupSettings.h"

#include "core/config/BoundedNumber.h"
#include "core/whois/ContactCache.h"

std::chrono::seconds ReadContactLifetime(const wxConfigBase& config) {
    const long hours = ReadBoundedNumber(config, "/ContactCache/LifetimeHours", 1, kMaxContactLifetimeHours,
                                         kDefaultContactLifetime.count());
    return std::chrono::hours(hours);
}

RegistryPaceSettings ReadRegistryPace(const wxConfigBase& config) {
    RegistryPaceSettings settings;
    for (const char* const rate : kPaceRates)
        settings.perMinute[rate] = ReadBoundedNumber(config, wxString("/RegistryPace/") + rate, 1, kMaxPacePerMinute,
                                                     settings.perMinute[rate]);
    settings.backOff = ReadBoundedSeconds(config, "/RegistryPace/BackOffSeconds", kMinPaceBackOffSeconds,
                                          kMaxPaceBackOffSeconds, settings.backOff);
    return settings;
}
