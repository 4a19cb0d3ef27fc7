#include "core/report/DeskOutcome.h"

#include "core/report/ReportComposer.h"

#include <wx/intl.h>

namespace {

wxString DeskText(const ReportDesk& desk) {
    const wxString kind = desk.name.empty() ? KindName(desk.kind) : KindName(desk.kind) + ", " + desk.name;
    return JoinedAddresses(desk.to) + " (" + kind + ")";
}

wxString NumberText(const DeskOutcome& outcome) {
    return outcome.reportNumber.empty() ? wxString() : " " + outcome.reportNumber;
}

}  // namespace

wxString DeskName(const ReportDesk& desk) {
    return desk.name.empty() ? KindName(desk.kind) : KindName(desk.kind) + " (" + desk.name + ")";
}

wxString DeskOutcomeText(const DeskOutcome& outcome) {
    const wxString desk = DeskText(outcome.desk);
    switch (outcome.state) {
    case DeskSendState::Sent:
        return wxString::Format(_("Sent report%s to %s"), NumberText(outcome), desk);
    case DeskSendState::Refused:
        return wxString::Format(_("Refused: the report%s to %s. "), NumberText(outcome), desk) + outcome.words;
    case DeskSendState::Failed:
        return wxString::Format(_("Not sent: the report%s to %s. "), NumberText(outcome), desk) + outcome.words;
    case DeskSendState::NotSent:
        return wxString::Format(_("Not sent: the report to %s"), desk) +
               (outcome.words.empty() ? wxString() : ". " + outcome.words);
    }
    return wxString();
}

wxString DeskOutcomesText(const std::vector<DeskOutcome>& outcomes) {
    wxString text;
    for (const DeskOutcome& outcome : outcomes)
        text += DeskOutcomeText(outcome) + "\n";
    return text;
}
