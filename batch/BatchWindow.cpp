#include "batch/BatchWindow.h"

#include <wx/intl.h>

#include <numeric>

BatchWindow::BatchWindow(wxWindow* parent, Mailbox mailbox, MailHosts myHosts, ProviderFamilies families,
                         size_t maxMessageBytes)
    : BatchWindowBase(parent, mailbox.path.empty() ? wxString(_("Messages")) : mailbox.path,
                      [this](long line, long column) { return CellText(line, column); }),
      m_batch(std::move(mailbox)),
      m_order(m_batch.Size()),
      m_sources(*this) {
    std::iota(m_order.begin(), m_order.end(), size_t{0});
    m_list->SetItemCount(static_cast<long>(m_batch.Size()));
    m_list->Bind(wxEVT_LIST_COL_CLICK, &BatchWindow::OnColumnClick, this);
    m_cancelButton->Bind(wxEVT_BUTTON, &BatchWindow::OnCancel, this);
    StartFindingSources(std::move(myHosts), std::move(families), maxMessageBytes);
}

wxString BatchWindow::CellText(long line, long column) const {
    if (line < 0 || static_cast<size_t>(line) >= m_order.size())
        return {};
    const size_t index = m_order[static_cast<size_t>(line)];
    const BatchRow& row = m_batch.Row(index);
    const ListFields& fields = m_batch.Entry(index).fields;
    switch (static_cast<BatchColumn>(column)) {
    case BatchColumn::Date: return fields.date;
    case BatchColumn::From: return fields.from;
    case BatchColumn::Subject: return fields.subject;
    case BatchColumn::Source: return SourceAddressText(row);
    case BatchColumn::Network: return NetworkText(row);
    case BatchColumn::Desk: return DeskText(row);
    case BatchColumn::Status:
        return row.note.empty() ? BatchStateName(row.state) : BatchStateName(row.state) + ": " + row.note;
    }
    return {};
}

void BatchWindow::StartFindingSources(MailHosts myHosts, ProviderFamilies families, size_t maxMessageBytes) {
    m_cancelButton->Enable();
    ShowProgress(0, m_batch.Size());
    // The job reads its own copy: the window's model changes as it goes.
    auto mailbox = std::make_shared<const Mailbox>(m_batch.Source());
    m_sources.Start([this, mailbox, myHosts = std::move(myHosts), families = std::move(families),
                     maxMessageBytes](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        auto found = std::make_shared<MailboxSources>(
            FindMailboxSources(*mailbox, maxMessageBytes, myHosts, families, cancel,
                               [this, &post](size_t done, size_t total) {
                                   post([this, done, total] { ShowProgress(done, total); });
                               }));
        return [this, found] { EndFindingSources(*found); };
    });
}

void BatchWindow::ShowProgress(size_t done, size_t total) {
    m_gauge->SetRange(static_cast<int>(std::max<size_t>(total, 1)));
    m_gauge->SetValue(static_cast<int>(done));
    m_progressText->SetLabel(wxString::Format(_("Finding the sources: %zu of %zu messages"), done, total));
}

void BatchWindow::EndFindingSources(const MailboxSources& found) {
    for (size_t i = 0; i < found.messages.size() && i < m_batch.Size(); ++i)
        m_batch.SetSource(i, found.messages[i]);
    m_cancelButton->Disable();
    const size_t without = m_batch.CountOf(BatchState::NoSource);
    m_progressText->SetLabel(
        found.cancelled
            ? wxString::Format(_("Stopped: sources of %zu of %zu messages found"), found.messages.size(), m_batch.Size())
            : wxString::Format(_("%zu messages, %zu without a source"), m_batch.Size(), without));
    SortBy(m_sortColumn, m_ascending);
}

void BatchWindow::OnColumnClick(wxListEvent& event) {
    const auto column = static_cast<BatchColumn>(event.GetColumn());
    SortBy(column, column == m_sortColumn ? !m_ascending : true);
}

void BatchWindow::OnCancel(wxCommandEvent&) { m_sources.RequestStop(); }

void BatchWindow::SortBy(BatchColumn column, bool ascending) {
    m_sortColumn = column;
    m_ascending = ascending;
    m_order = OrderOfRows(m_batch, column, ascending);
    m_list->RefreshItems(0, static_cast<long>(m_order.size()) - 1);
}
