#include "core/update/UpdateSettings.h"

#include "core/config/BoundedNumber.h"

#include <wx/config.h>

namespace {

wxString ReadTrimmed(const wxConfigBase& config, const wxString& key) {
    wxString text;
    config.Read(key, &text);
    return text.Trim().Trim(false);
}

}  // namespace

HttpLimits ReadHttpLimits(const wxConfigBase& config) {
    const HttpLimits defaults;
    HttpLimits limits;
    limits.connect = ReadBoundedSeconds(config, "/Download/ConnectSeconds", 1, kMaxConnectSeconds, defaults.connect);
    limits.stall = ReadBoundedSeconds(config, "/Download/StallSeconds", 1, kMaxDownloadSeconds, defaults.stall);
    limits.total = ReadBoundedSeconds(config, "/Download/TotalSeconds", 1, kMaxDownloadSeconds, defaults.total);
    limits.maxBytes = static_cast<size_t>(ReadBoundedNumber(config, "/Download/MaxBytes",
                                                            static_cast<long>(kMinDownloadBytes),
                                                            static_cast<long>(kMaxDownloadBytes),
                                                            static_cast<long>(defaults.maxBytes)));
    return limits;
}

VersionCheckAddresses ReadVersionCheckAddresses(const wxConfigBase& config) {
    return {ReadTrimmed(config, "/VersionCheck/Address"), ReadTrimmed(config, "/VersionCheck/DownloadPage")};
}
