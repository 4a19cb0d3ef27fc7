#include "core/report/ReportDraft.h"

#include "core/app/Version.h"
#include "core/message/Munging.h"
#include "core/net/IpAddress.h"

#include <wx/intl.h>

ReportDraft DraftOfSource(SourceFinding finding) {
    ReportDraft draft;
    if (finding.source)
        draft.reportAddress = finding.source->address.ToString();
    draft.finding = std::move(finding);
    return draft;
}

std::vector<ReportDraft> DraftsForDesks(const ReportDraft& base, const std::vector<ReportDesk>& desks) {
    std::vector<ReportDraft> drafts;
    for (const ReportDesk& desk : desks) {
        ReportDraft draft = base;
        draft.desk = desk;
        draft.to = desk.to;
        if (desk.kind == ReportKind::SourceNetwork) {
            if (!desk.address.empty())
                draft.reportAddress = desk.address;
        } else {
            draft.reportAddress = desk.address;
            draft.subject = DeskSubject(desk);
            draft.preamble.reset();
            draft.choices.summaryWanted = true;
        }
        drafts.push_back(std::move(draft));
    }
    return drafts;
}

ReportDesk DeskOfDraft(const ReportDraft& draft) {
    ReportDesk desk = draft.desk;
    desk.to = draft.to;
    if (desk.kind != ReportKind::Registrar)
        desk.address = draft.reportAddress;
    return desk;
}

wxString LoggedSubject(const ReportDraft& draft) {
    return draft.desk.kind == ReportKind::Registrar ? draft.desk.domain : draft.reportAddress;
}

SourceFinding ReportedSource(const ReportDraft& draft) {
    if (draft.desk.kind != ReportKind::SourceNetwork)
        return draft.finding;
    const std::optional<SpamSource>& found = draft.finding.source;
    const std::optional<IpAddress> address = ParseIpAddress(draft.reportAddress);
    if (!address || (found && found->address == *address))
        return draft.finding;
    SourceFinding chosen;
    chosen.source = SpamSource{*address, {}, 0, {}, std::nullopt, {}};
    chosen.how = found ? wxString::Format(_("chosen by the reporter; the Received lines gave %s as the source"),
                                          found->address.ToString())
                       : wxString(_("chosen by the reporter; the Received lines gave no source"));
    chosen.status = chosen.how;
    return chosen;
}

ReportFields FieldsOfDraft(const ReportDraft& draft, const wxString& reportNumber) {
    ReportFields fields;
    const SenderProfile& profile = draft.profile;
    fields.fromName = profile.fromName;
    fields.fromAddress = profile.fromAddress;
    fields.to = draft.to;
    fields.bcc = profile.bcc;
    fields.subject = draft.subject;
    fields.organization = profile.organization;
    if (draft.choices.reportNumbersWanted)
        fields.reportNumber = reportNumber;
    fields.preamble = draft.preamble;
    fields.divider = draft.choices.divider;
    fields.version = OwnProgramVersion();
    fields.format = profile.format;
    fields.summaryWanted = draft.choices.summaryWanted;
    fields.finding = ReportedSource(draft);
    fields.desk = draft.desk;
    const std::wstring_view message(draft.message.wc_str(), draft.message.length());
    fields.munged = draft.choices.munge;
    if (draft.choices.munge) {
        fields.body = MungedText(message, PlanMunge(message));
        // The recipient is what munging hides.
        if (fields.finding.source)
            fields.finding.source->recipient.clear();
    } else {
        fields.body = draft.message;
    }
    return fields;
}
