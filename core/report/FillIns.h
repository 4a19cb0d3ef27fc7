// Fill-ins of subjects and preambles, replaced as a report is composed:
//   {ip}      the spam's source address
//   {date}    the time its Received line gives, in UTC ("2024-03-05 10:42:18 UTC")
//   {number}  the report number
//   {host}    the host that took the message from the source
// What the report does not know (no source found, no report number) reads
// "unknown". Braces around anything else stay as the user typed them.
#pragma once

#include "core/trace/SourceFinder.h"

#include <wx/string.h>

#include <optional>

struct FillInValues {
    wxString ip, date, number, host;
};

FillInValues FillInValuesOf(const SourceFinding& finding, const std::optional<wxString>& reportNumber);

wxString ApplyFillIns(const wxString& text, const FillInValues& values);
