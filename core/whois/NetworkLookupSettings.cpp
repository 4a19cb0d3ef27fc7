#include "core/whois/NetworkLookupSettings.h"

#include "core/config/BoundedNumber.h"
#include "core/whois/ContactCache.h"

std::chrono::seconds ReadContactLifetime(const wxConfigBase& config) {
    const long hours = ReadBoundedNumber(config, "/ContactCache/LifetimeHours", 1, kMaxContactLifetimeHours,
                                         kDefaultContactLifetime.count());
    return std::chrono::hours(hours);
}
