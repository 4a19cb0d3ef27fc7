#include "core/report/ReportContent.h"

#include "core/report/FillIns.h"
#include "core/report/ReportComposer.h"
#include "core/report/ReportSummary.h"

ReportContent ReportContentOf(const ReportFields& fields) {
    ReportContent content;
    content.finding = fields.finding;
    const FillInValues values = FillInValuesOf(content.finding, fields.reportNumber);
    content.subject = ApplyFillIns(fields.subject, values);
    if (fields.preamble)
        content.preamble = ApplyFillIns(*fields.preamble, values);
    if (fields.summaryWanted)
        content.summary = fields.desk.kind == ReportKind::SourceNetwork
                              ? SummaryLines(content.finding, fields.reportNumber)
                              : SiteSummaryLines(fields.desk, content.finding, fields.reportNumber);
    return content;
}

std::vector<wxString> ReportContent::LeadingLines() const {
    std::vector<wxString> lines = summary;
    if (preamble) {
        lines.insert(lines.end(), {"", ""});
        for (const wxString& line : SplitLines(*preamble))
            lines.push_back(line);
        lines.push_back("");
    } else if (!summary.empty()) {
        lines.push_back("");
    }
    return lines;
}
