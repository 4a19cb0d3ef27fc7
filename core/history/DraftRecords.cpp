#include "core/history/DraftRecords.h"

#include "core/report/ReportDesk.h"

namespace {

// Kept as words in the file, so they read and sort without the program.
const char* StoredKind(ReportKind kind) {
    switch (kind) {
    case ReportKind::SourceNetwork:
        return "SourceNetwork";
    case ReportKind::HostingNetwork:
        return "HostingNetwork";
    case ReportKind::Registrar:
        return "Registrar";
    }
    return "SourceNetwork";
}

}  // namespace

std::vector<ReportRecord> RecordsOfReport(const ReportDraft& draft, const SpamIdentity& spam, int64_t reportedAt) {
    std::vector<ReportRecord> rows;
    for (const wxString& desk : draft.to) {
        ReportRecord& row = rows.emplace_back();
        row.reportedAt = reportedAt;
        row.reportNumber = draft.profile.reportNumber;
        row.profile = draft.profile.label;
        row.desk = desk.Lower();
        row.kind = StoredKind(draft.desk.kind);
        row.sourceAddress = LoggedSubject(draft);
        row.messageId = spam.messageId;
        row.contentDigest = spam.contentDigest;
        row.format = ReportFormatName(draft.profile.format);
    }
    return rows;
}
