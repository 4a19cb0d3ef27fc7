// Report numbers: a prefix and a run of decimal digits at the end, which
// advances by one after every sent report.
#pragma once

#include <wx/string.h>

#include <optional>

// True when the last character is one of 0-9.
bool EndsWithDigit(const wxString& number);

// The number after `current`: its prefix and the value of its trailing
// digits plus one, without leading zeros (ABC123 -> ABC124, ABC009 -> ABC10).
// Nothing when it does not end in a digit or the digits pass 32 bits.
std::optional<wxString> NextReportNumber(const wxString& current);
