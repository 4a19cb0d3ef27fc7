// The moment a mail host noted at the end of its Received line, after the
// ";" (an RFC 5322 date-time). Servers write it in many shapes: with and
// without the day name, two-digit years, zone names instead of offsets,
// the C library's asctime form, comments after the zone. All of them are
// read here; a text that names no real moment is refused.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <string_view>

struct TraceDate {
    int64_t utcSeconds = 0;  // since 1970-01-01 00:00:00 UTC
    int offsetMinutes = 0;   // the zone the host wrote: +0100 is 60
    bool operator==(const TraceDate& other) const {
        return utcSeconds == other.utcSeconds && offsetMinutes == other.offsetMinutes;
    }
};

std::optional<TraceDate> ParseTraceDate(std::wstring_view text);

// "10:42:18 +0000": the time of day in the host's own zone, with the zone.
wxString TimeAsWritten(const TraceDate& date);
// "Tue, 05 Mar 2024 10:42:18 +0000": the whole date in the host's own zone,
// as RFC 5322 writes it.
wxString DateAsWritten(const TraceDate& date);
// "2024-03-05 10:42:18 UTC".
wxString UtcDateText(const TraceDate& date);
