#include "core/history/DraftRecords.h"

const char* const kSourceNetworkKind = "SourceNetwork";

std::vector<ReportRecord> RecordsOfReport(const ReportDraft& draft, const SpamIdentity& spam, int64_t reportedAt) {
    std::vector<ReportRecord> rows;
    for (const wxString& desk : draft.to) {
        ReportRecord& row = rows.emplace_back();
        row.reportedAt = reportedAt;
        row.reportNumber = draft.profile.reportNumber;
        row.profile = draft.profile.label;
        row.desk = desk.Lower();
        row.kind = kSourceNetworkKind;
        row.sourceAddress = draft.reportAddress;
        row.messageId = spam.messageId;
        row.contentDigest = spam.contentDigest;
        row.format = ReportFormatName(draft.profile.format);
    }
    return rows;
}
