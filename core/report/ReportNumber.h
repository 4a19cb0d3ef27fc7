// Report numbers: a prefix and a run of decimal digits at the end, which
// advances by one after every sent report.
#pragma once

#include <wx/string.h>

#include <optional>

// True when the last character is one of 0-9.
bool EndsWithDigit(const wxString& number);

// The number after `current`: its prefix and the value of its trailing
// digits plus one, zero-filled to the digits' width, which grows only when
// the value needs it (JJ-001 -> JJ-002, JJ-009 -> JJ-010, JJ-999 -> JJ-1000).
// Nothing when it does not end in a digit or the digits pass 32 bits.
std::optional<wxString> NextReportNumber(const wxString& current);
