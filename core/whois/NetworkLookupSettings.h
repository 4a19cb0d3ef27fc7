// The settings of lookups of many addresses, from the configuration file:
// how long a desk found stays good, and how fast each registry is asked.
#pragma once

#include "core/whois/RegistryPace.h"

#include <chrono>

class wxConfigBase;

// "/ContactCache/LifetimeHours": how long a desk found is used without
// asking again, 1 to 720 hours (a day unless set).
constexpr long kMaxContactLifetimeHours = 720;
std::chrono::seconds ReadContactLifetime(const wxConfigBase& config);

// "/RegistryPace/RIPE", ".../ARIN", "APNIC", "LACNIC", "AFRINIC", "RDAP"
// and "Other": queries a minute, 1 to 600; "/RegistryPace/BackOffSeconds":
// the pause after a refusal that names no time, 10 to 86400. A missing or
// unusable value keeps the default.
constexpr long kMaxPacePerMinute = 600;
constexpr long kMinPaceBackOffSeconds = 10;
constexpr long kMaxPaceBackOffSeconds = 86400;
RegistryPaceSettings ReadRegistryPace(const wxConfigBase& config);
