// The short block at the top of a report that tells the abuse desk what
// it needs to act: the source address, the host that took the message
// from it and when, the report number, and how the source was chosen.
#pragma once

#include "core/report/ReportDesk.h"
#include "core/trace/SourceFinder.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class wxConfigBase;

std::vector<wxString> SummaryLines(const SourceFinding& finding, const std::optional<wxString>& reportNumber);

// The block of a site's report: what the desk is asked to act on (the
// hosting network's address, the registrar's domain), the links that lead
// there, defanged, and where the spam came from.
std::vector<wxString> SiteSummaryLines(const ReportDesk& desk, const SourceFinding& finding,
                                       const std::optional<wxString>& reportNumber);

// Whether reports carry the block: "[ReportSummary] Wanted", on unless the
// user switched it off.
bool ReadSummaryWanted(const wxConfigBase& config);
void StoreSummaryWanted(wxConfigBase& config, bool wanted);
