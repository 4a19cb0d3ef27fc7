/*
 * Takes hand-edited numbers as text and converts them itself, so each way a value can fail ends in
 * the same fallback.
 */
#include "core/config/BoundedNumber.h"

#include <wx/config.h>

long ReadBoundedNumber(const wxConfigBase& config, const wxString& key, long low, long high, long fallback) {
    wxString text;
    long value = 0;
    // Both limits are themselves allowed; the fallback is returned without being checked against
    // them.
    if (!config.Read(key, &text) || !text.Trim().Trim(false).ToLong(&value) || value < low || value > high)
        return fallback;
    return value;
}

std::chrono::seconds ReadBoundedSeconds(const wxConfigBase& config, const wxString& key, long low, long high,
                                        std::chrono::seconds fallback) {
    return std::chrono::seconds(ReadBoundedNumber(config, key, low, high, static_cast<long>(fallback.count())));
}
