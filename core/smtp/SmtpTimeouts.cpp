/*
 * Fills the session's three waiting times from the configuration, each read on its own, so one bad
 * entry leaves the other two as configured.
 */
#include "core/smtp/SmtpTimeouts.h"

#include "core/config/BoundedNumber.h"

namespace {

std::chrono::seconds ReadSeconds(const wxConfigBase& config, const wxString& key, std::chrono::seconds fallback) {
    return ReadBoundedSeconds(config, key, kMinSmtpTimeoutSeconds, kMaxSmtpTimeoutSeconds, fallback);
}

}  // namespace

SmtpTimeouts ReadSmtpTimeouts(const wxConfigBase& config) {
    // Supplies the fallbacks, so the default seconds are written only in the struct.
    const SmtpTimeouts defaults;
    SmtpTimeouts timeouts;
    timeouts.connect = ReadSeconds(config, "/SmtpTimeout/Connect", defaults.connect);
    timeouts.reply = ReadSeconds(config, "/SmtpTimeout/Reply", defaults.reply);
    timeouts.dataEnd = ReadSeconds(config, "/SmtpTimeout/DataEnd", defaults.dataEnd);
    return timeouts;
}
