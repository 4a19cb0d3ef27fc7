// A mailbox of spam on its way to be reported, apart from any window: one
// row per message, its state moved by what arrives (a source found, a desk
// looked up, a report of it found in the history, a send's outcome), and
// the selection of rows to report. A row without a source or a desk is
// never ticked, so it is never sent.
#pragma once

#include "core/batch/BatchRow.h"
#include "core/history/ReportRecord.h"
#include "core/net/IpAddress.h"
#include "core/report/DeskOutcome.h"
#include "core/report/ReportDraft.h"

#include <cstddef>
#include <functional>
#include <vector>

// What the drafts of a batch share: the sender profile's choices, as they
// stood when the user reported the selection.
struct BatchReportSettings {
    SenderProfile profile;
    wxString subject;
    std::optional<wxString> preamble;
    ReportChoices choices;
};

// One report of the selection and the row it belongs to.
struct BatchDraft {
    size_t row = 0;
    ReportDraft draft;
};

// The whole text of the row's message, read from its mailbox when its
// report is made; none when it cannot be read any more.
using BatchMessageText = std::function<std::optional<wxString>(size_t row)>;

class BatchModel {
public:
    explicit BatchModel(Mailbox mailbox);

    size_t Size() const { return m_rows.size(); }
    const BatchRow& Row(size_t row) const { return m_rows.at(row); }
    const MailboxEntry& Entry(size_t row) const { return m_mailbox.entries.at(row); }
    const Mailbox& Source() const { return m_mailbox; }

    // The message's source, as the trace path found it (or could not).
    void SetSource(size_t row, MessageSource source);
    // The distinct source addresses whose desk is still to be asked for,
    // in the order of the rows; their rows are then looking up.
    std::vector<IpAddress> StartLookups();
    // The desk of an address: every row of that source takes it. Rows a
    // cancel left without one are new again.
    void SetDesk(const NetworkDesk& desk);
    // A report of the row's message to its desk is in the history: the
    // row is unticked, and says when and to whom.
    void SetReportedBefore(size_t row, const PriorReport& prior);
    // What became of the row's report.
    void SetOutcome(size_t row, const DeskOutcome& outcome);

    // Ticks or unticks a row; a row that cannot be sent stays unticked.
    // True when the row is ticked as asked.
    bool SetTicked(size_t row, bool ticked);
    std::vector<size_t> TickedRows() const;
    // Whether the row has a source and a desk and has not been sent.
    bool CanSend(size_t row) const;

    // One report per ticked row, to its network's desk, in the order of the
    // rows; a row whose text cannot be read is failed and left out.
    std::vector<BatchDraft> DraftsOfSelection(const BatchReportSettings& settings, const BatchMessageText& textOf);

    // How many rows are in the state.
    size_t CountOf(BatchState state) const;

private:
    void Settle(BatchRow& row);

    Mailbox m_mailbox;
    std::vector<BatchRow> m_rows;
};
