#include "core/update/UpdateSettings.h"

#include "core/config/BoundedNumber.h"

#include <wx/config.h>

namespace {

std::chrono::seconds ReadSeconds(const wxConfigBase& config, const wxString& key, long high,
                                 std::chrono::seconds fallback) {
    return std::chrono::seconds(ReadBoundedNumber(config, key, 1, high, static_cast<long>(fallback.count())));
}

wxString ReadTrimmed(const wxConfigBase& config, const wxString& key) {
    wxString text;
    config.Read(key, &text);
    return text.Trim().Trim(false);
}

}  // namespace

HttpLimits ReadHttpLimits(const wxConfigBase& config) {
    const HttpLimits defaults;
    HttpLimits limits;
    limits.connect = ReadSeconds(config, "/Download/ConnectSeconds", kMaxConnectSeconds, defaults.connect);
    limits.stall = ReadSeconds(config, "/Download/StallSeconds", kMaxDownloadSeconds, defaults.stall);
    limits.total = ReadSeconds(config, "/Download/TotalSeconds", kMaxDownloadSeconds, defaults.total);
    limits.maxBytes = static_cast<size_t>(ReadBoundedNumber(config, "/Download/MaxBytes",
                                                            static_cast<long>(kMinDownloadBytes),
                                                            static_cast<long>(kMaxDownloadBytes),
                                                            static_cast<long>(defaults.maxBytes)));
    return limits;
}

VersionCheckAddresses ReadVersionCheckAddresses(const wxConfigBase& config) {
    return {ReadTrimmed(config, "/VersionCheck/Address"), ReadTrimmed(config, "/VersionCheck/DownloadPage")};
}
