#include "core/report/ReportFormat.h"

wxString ReportFormatName(ReportFormat format) { return format == ReportFormat::Arf ? "ARF" : "Plain"; }

ReportFormat ReportFormatFromName(const wxString& name) {
    return name.Strip(wxString::both).IsSameAs("ARF", false) ? ReportFormat::Arf : ReportFormat::Plain;
}
