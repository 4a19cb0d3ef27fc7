#include "core/config/BoundedNumber.h"

#include <wx/config.h>

long ReadBoundedNumber(const wxConfigBase& config, const wxString& key, long low, long high, long fallback) {
    wxString text;
    long value = 0;
    if (!config.Read(key, &text) || !text.Trim().Trim(false).ToLong(&value) || value < low || value > high)
        return fallback;
    return value;
}
