#include "core/report/ReportSummary.h"

#include "core/config/BoundedNumber.h"
#include "core/report/DefangedText.h"

#include <wx/config.h>
#include <wx/intl.h>

namespace {

const char* const kSummaryKey = "/ReportSummary/Wanted";

// A value from a registry's answer or a spam's link on one line of its own:
// a control character in it would begin a line that seems the report's.
wxString OneLine(const wxString& text) {
    wxString line;
    for (const wxUniChar c : text)
        line += c < ' ' || c == 0x7f ? wxUniChar(' ') : c;
    return line;
}

}  // namespace

std::vector<wxString> SummaryLines(const SourceFinding& finding, const std::optional<wxString>& reportNumber) {
    std::vector<wxString> lines;
    if (const std::optional<SpamSource>& source = finding.source) {
        lines.push_back(wxString::Format(_("Source address:   %s"), source->address.ToString()));
        // An address the reporter chose has no hop of the trace path to tell of.
        if (source->receivedLine > 0) {
            wxString received = source->receivedBy.empty() ? wxString(_("an unnamed host")) : source->receivedBy;
            if (source->date)
                received +=
                    wxString::Format(_(" at %s (%s)"), DateAsWritten(*source->date), UtcDateText(*source->date));
            lines.push_back(wxString::Format(_("Received by:      %s"), received));
        }
    } else {
        lines.push_back(_("Source address:   not found"));
    }
    if (reportNumber)
        lines.push_back(wxString::Format(_("Report number:    %s"), *reportNumber));
    lines.push_back(wxString::Format(_("How it was found: %s"), finding.how));
    return lines;
}

std::vector<wxString> SiteSummaryLines(const ReportDesk& desk, const SourceFinding& finding,
                                       const std::optional<wxString>& reportNumber) {
    std::vector<wxString> lines;
    if (desk.kind == ReportKind::Registrar) {
        lines.push_back(_("What to act on:   a domain registered with you is advertised in spam"));
        lines.push_back(wxString::Format(_("Domain:           %s"), OneLine(DefangedHost(desk.domain))));
        if (!desk.name.empty())
            lines.push_back(wxString::Format(_("Registrar:        %s"), OneLine(desk.name)));
    } else {
        lines.push_back(_("What to act on:   a site on your network is advertised in spam"));
        lines.push_back(wxString::Format(_("Site address:     %s"), OneLine(desk.address)));
        if (!desk.name.empty())
            lines.push_back(wxString::Format(_("Network:          %s"), OneLine(desk.name)));
    }
    for (const wxString& url : desk.urls)
        lines.push_back(wxString::Format(_("Advertised link:  %s"), OneLine(DefangedUrl(url))));
    if (finding.source)
        lines.push_back(wxString::Format(_("Spam sent from:   %s"), finding.source->address.ToString()));
    if (reportNumber)
        lines.push_back(wxString::Format(_("Report number:    %s"), *reportNumber));
    if (!desk.urls.empty())
        lines.push_back(_("The links are written so that no reader opens them: hxxp stands for http, "
                          "[.] for a full stop."));
    return lines;
}

bool ReadSummaryWanted(const wxConfigBase& config) { return ReadBoundedNumber(config, kSummaryKey, 0, 1, 1) != 0; }

void StoreSummaryWanted(wxConfigBase& config, bool wanted) { config.Write(kSummaryKey, wanted ? 1L : 0L); }
