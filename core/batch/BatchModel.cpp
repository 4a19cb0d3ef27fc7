#include "core/batch/BatchModel.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <algorithm>

namespace {

std::optional<IpAddress> SourceAddress(const BatchRow& row) {
    if (!row.source || !row.source->finding || !row.source->finding->source)
        return std::nullopt;
    return row.source->finding->source->address;
}

}  // namespace

BatchModel::BatchModel(Mailbox mailbox) : m_mailbox(std::move(mailbox)), m_rows(m_mailbox.entries.size()) {}

void BatchModel::SetSource(size_t row, MessageSource source) {
    BatchRow& r = m_rows.at(row);
    r.source = std::move(source);
    r.desk.reset();
    Settle(r);
}

std::vector<IpAddress> BatchModel::StartLookups() {
    std::vector<IpAddress> addresses;
    for (BatchRow& row : m_rows) {
        const std::optional<IpAddress> address = SourceAddress(row);
        if (!address || row.desk || row.state != BatchState::New)
            continue;
        row.state = BatchState::LookingUp;
        if (std::find(addresses.begin(), addresses.end(), *address) == addresses.end())
            addresses.push_back(*address);
    }
    return addresses;
}

void BatchModel::SetDesk(const NetworkDesk& desk) {
    for (BatchRow& row : m_rows) {
        const std::optional<IpAddress> address = SourceAddress(row);
        if (!address || *address != desk.address || row.state == BatchState::Sent ||
            row.state == BatchState::ReportedBefore)
            continue;
        if (desk.state == NetworkDeskState::Cancelled)
            row.desk.reset();
        else
            row.desk = desk;
        Settle(row);
    }
}

void BatchModel::SetReportedBefore(size_t row, const PriorReport& prior) {
    BatchRow& r = m_rows.at(row);
    r.state = BatchState::ReportedBefore;
    r.ticked = false;
    r.note = wxString::Format(_("reported on %s to %s"),
                              wxDateTime(static_cast<time_t>(prior.reportedAt)).FormatISODate(), prior.desk);
}

void BatchModel::SetOutcome(size_t row, const DeskOutcome& outcome) {
    BatchRow& r = m_rows.at(row);
    switch (outcome.state) {
    case DeskSendState::Sent:
        r.state = BatchState::Sent;
        r.ticked = false;
        r.note = outcome.reportNumber;
        break;
    case DeskSendState::Refused:
    case DeskSendState::Failed:
        r.state = BatchState::Failed;
        r.note = outcome.words;
        break;
    case DeskSendState::NotSent:
        break;  // still ready, still ticked: the next Report sends it
    }
}

bool BatchModel::SetTicked(size_t row, bool ticked) {
    BatchRow& r = m_rows.at(row);
    r.ticked = ticked && CanSend(row);
    return r.ticked == ticked;
}

std::vector<size_t> BatchModel::TickedRows() const {
    std::vector<size_t> rows;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].ticked)
            rows.push_back(i);
    return rows;
}

bool BatchModel::CanSend(size_t row) const {
    const BatchRow& r = m_rows.at(row);
    return SourceAddress(r) && !DeskText(r).empty() && r.state != BatchState::Sent;
}

std::vector<BatchDraft> BatchModel::DraftsOfSelection(const BatchReportSettings& settings,
                                                      const BatchMessageText& textOf) {
    std::vector<BatchDraft> drafts;
    for (const size_t row : TickedRows()) {
        BatchRow& r = m_rows[row];
        const std::optional<wxString> text = textOf(row);
        if (!text) {
            r.state = BatchState::Failed;
            r.ticked = false;
            r.note = _("The message could not be read from the mailbox any more.");
            continue;
        }
        ReportDraft base = DraftOfSource(*r.source->finding);
        base.message = *text;
        base.profile = settings.profile;
        base.subject = settings.subject;
        base.preamble = settings.preamble;
        base.choices = settings.choices;
        ReportDesk desk;
        desk.kind = ReportKind::SourceNetwork;
        desk.to = {r.desk->contact};
        desk.address = SourceAddressText(r);
        for (ReportDraft& draft : DraftsForDesks(base, {desk}))
            drafts.push_back({row, std::move(draft)});
    }
    return drafts;
}

size_t BatchModel::CountOf(BatchState state) const {
    return static_cast<size_t>(
        std::count_if(m_rows.begin(), m_rows.end(), [state](const BatchRow& row) { return row.state == state; }));
}

// The state a row's source and desk give it, ticked when it can be sent.
void BatchModel::Settle(BatchRow& row) {
    row.note.clear();
    if (!SourceAddress(row)) {
        row.state = BatchState::NoSource;
        if (row.source)
            row.note = row.source->finding ? row.source->finding->status : row.source->problem;
    } else if (!row.desk) {
        row.state = BatchState::New;
    } else if (row.desk->state != NetworkDeskState::Found) {
        row.state = BatchState::NoContact;
        row.note = row.desk->statusText;
    } else {
        row.state = BatchState::Ready;
    }
    row.ticked = row.state == BatchState::Ready;
}
