// The window of a mailbox of spam: every message in a row, its source found
// on a thread of its own as the window stands (progress and Cancel), the
// rows sorted by the column clicked.
#pragma once

#include "core/batch/BatchModel.h"
#include "core/batch/BatchOrder.h"
#include "core/trace/MailHosts.h"
#include "core/trace/ProviderFamilies.h"
#include "gui/BackgroundTask.h"
#include "gui/BatchWindowBase.h"

class BatchWindow : public BatchWindowBase {
public:
    // maxMessageBytes: the largest message that is read, as for a message file.
    BatchWindow(wxWindow* parent, Mailbox mailbox, MailHosts myHosts, ProviderFamilies families,
                size_t maxMessageBytes);

    const BatchModel& Batch() const { return m_batch; }
    // The row of the model the table shows at line.
    size_t RowAt(long line) const { return m_order.at(static_cast<size_t>(line)); }
    bool IsFindingSources() const { return m_sources.IsRunning(); }

private:
    wxString CellText(long line, long column) const;
    void StartFindingSources(MailHosts myHosts, ProviderFamilies families, size_t maxMessageBytes);
    void ShowProgress(size_t done, size_t total);
    void EndFindingSources(const MailboxSources& found);
    void OnColumnClick(wxListEvent& event);
    void OnCancel(wxCommandEvent& event);
    void SortBy(BatchColumn column, bool ascending);

    BatchModel m_batch;
    std::vector<size_t> m_order;  // the model's rows in the table's order
    BatchColumn m_sortColumn = BatchColumn::Date;
    bool m_ascending = true;
    // Last member: it goes first, while everything its calls touch exists.
    BackgroundTask m_sources;
};
