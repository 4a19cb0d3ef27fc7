// The form in which a sender profile sends its reports: "Plain", the
// readable mail with the spam under a divider, or "ARF", the
// machine-readable abuse report of RFC 5965 that abuse desks process
// automatically. Kept in the profile's group as "Format=Plain" or
// "Format=ARF"; anything else reads as Plain.
#pragma once

#include <wx/string.h>

#include <cstdint>

enum class ReportFormat : uint8_t { Plain, Arf };

wxString ReportFormatName(ReportFormat format);
ReportFormat ReportFormatFromName(const wxString& name);
