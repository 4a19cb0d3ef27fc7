// The settings of lookups of many addresses, from the configuration file:
// how long a desk found stays good, and how fast each registry is asked.
#pragma once

#include <chrono>

class wxConfigBase;

// "/ContactCache/LifetimeHours": how long a desk found is used without
// asking again, 1 to 720 hours (a day unless set).
constexpr long kMaxContactLifetimeHours = 720;
std::chrono::seconds ReadContactLifetime(const wxConfigBase& config);
