#include "core/whois/WhoisSettings.h"

#include <wx/config.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

const char* const kAnswerLimitKey = "/WhoisAnswer/MaxBytes";

// A whole number, or nothing for a missing or unreadable value.
std::optional<long> ReadNumber(const wxConfigBase& config, const wxString& key) {
    wxString text;
    long value = 0;
    if (!config.Read(key, &text) || !text.Trim().Trim(false).ToLong(&value))
        return std::nullopt;
    return value;
}

int ReadCoordinate(const wxConfigBase& config, const wxString& key, int fallback) {
    const std::optional<long> value = ReadNumber(config, key);
    return value && *value >= INT_MIN / 2 && *value <= INT_MAX / 2 ? static_cast<int>(*value) : fallback;
}

}  // namespace

int32_t ClampWhoisTimeout(int32_t seconds) { return std::clamp(seconds, kMinWhoisTimeout, kMaxWhoisTimeout); }

WhoisTimeouts WhoisTimeoutsOf(const PrefTable& prefs) {
    WhoisTimeouts timeouts;
    timeouts.connect = std::chrono::seconds(ClampWhoisTimeout(prefs.Long(IE_TIMEOUT_CONNECT)));
    timeouts.reply = std::chrono::seconds(ClampWhoisTimeout(prefs.Long(IE_TIMEOUT_REPLY)));
    return timeouts;
}

size_t ReadWhoisAnswerLimit(const wxConfigBase& config) {
    const std::optional<long> value = ReadNumber(config, kAnswerLimitKey);
    if (!value || *value < static_cast<long>(kMinWhoisAnswerLimit) || *value > static_cast<long>(kMaxWhoisAnswerLimit))
        return kDefaultWhoisAnswerLimit;
    return static_cast<size_t>(*value);
}

WhoisGeometry ReadWhoisGeometry(const wxConfigBase& config) {
    const WhoisGeometry defaults;
    WhoisGeometry geometry;
    geometry.x = ReadCoordinate(config, "/Whois/x", defaults.x);
    geometry.y = ReadCoordinate(config, "/Whois/y", defaults.y);
    geometry.width = ReadCoordinate(config, "/Whois/w", defaults.width);
    geometry.height = ReadCoordinate(config, "/Whois/h", defaults.height);
    return geometry;
}

void StoreWhoisGeometry(wxConfigBase& config, const WhoisGeometry& geometry) {
    config.Write("/Whois/x", static_cast<long>(geometry.x));
    config.Write("/Whois/y", static_cast<long>(geometry.y));
    config.Write("/Whois/w", static_cast<long>(geometry.width));
    config.Write("/Whois/h", static_cast<long>(geometry.height));
    config.Flush();
}
