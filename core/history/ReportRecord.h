// What the history keeps of one accepted report, one row per desk it went to.
#pragma once

#include <wx/string.h>

#include <cstdint>

struct ReportRecord {
    int64_t reportedAt = 0;  // seconds since 1970, UTC
    wxString reportNumber;
    wxString profile;        // the sender profile's label
    wxString desk;           // the abuse desk's address, in lower case
    wxString kind;           // what the desk is for (the source's network, ...), as text
    wxString sourceAddress;  // the address the report is about
    wxString messageId;      // the spam's Message-ID; empty when it had none
    wxString contentDigest;  // SpamContentDigest of the spam; empty for an empty body
    wxString format;         // how the report was written (plain, ARF, ...)
};

// The last report of a message to a desk.
struct PriorReport {
    int64_t reportedAt = 0;
    wxString desk;
};

// The rows a list shows; an empty text or a zero time does not filter.
struct HistoryFilter {
    wxString desk;     // a part of the desk's address, any case
    wxString address;  // a part of the source address
    int64_t from = 0;  // reported at or after, seconds since 1970
    int64_t until = 0; // reported at or before
    int64_t most = 0;  // the newest rows only, this many; 0 for all
};
