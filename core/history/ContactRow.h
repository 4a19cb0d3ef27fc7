// One network's abuse contact as the contact cache keeps it across runs.
#pragma once

#include <wx/string.h>

#include <cstdint>

struct ContactRow {
    wxString rangeFirst;  // the network's first and last address, as written
    wxString rangeLast;
    wxString abuseAddress;
    wxString source;      // where the contact was found (the RDAP service, the WhoIs server)
    wxString name;        // the network's name
    int64_t foundAt = 0;  // seconds since 1970, UTC
};
