#include "core/smtp/SmtpTimeouts.h"

#include <wx/config.h>

namespace {

std::chrono::seconds ReadSeconds(const wxConfigBase& config, const wxString& key,
                                 std::chrono::seconds fallback) {
    long value = 0;
    if (!config.Read(key, &value) || value < kMinSmtpTimeoutSeconds ||
        value > kMaxSmtpTimeoutSeconds)
        return fallback;
    return std::chrono::seconds(value);
}

}  // namespace

SmtpTimeouts ReadSmtpTimeouts(const wxConfigBase& config) {
    const SmtpTimeouts defaults;
    SmtpTimeouts timeouts;
    timeouts.connect = ReadSeconds(config, "/SmtpTimeout/Connect", defaults.connect);
    timeouts.reply = ReadSeconds(config, "/SmtpTimeout/Reply", defaults.reply);
    timeouts.dataEnd = ReadSeconds(config, "/SmtpTimeout/DataEnd", defaults.dataEnd);
    return timeouts;
}
