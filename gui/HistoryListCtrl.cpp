#include "gui/HistoryListCtrl.h"

#include <wx/datetime.h>

HistoryListCtrl::HistoryListCtrl(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES) {
    const std::pair<wxString, int> columns[ColumnCount] = {
        {_("Time"), 150},  {_("Report number"), 110},  {_("Sender"), 80},      {_("Desk"), 170},
        {_("Kind"), 110},  {_("Source address"), 120}, {_("Message-ID"), 170}, {_("Format"), 60},
    };
    for (const auto& [title, width] : columns)
        AppendColumn(title, wxLIST_FORMAT_LEFT, FromDIP(width));
}

void HistoryListCtrl::SetRows(std::vector<ReportRecord> rows) {
    m_rows = std::move(rows);
    SetItemCount(static_cast<long>(m_rows.size()));
    Refresh();
}

wxString HistoryListCtrl::OnGetItemText(long item, long column) const {
    if (item < 0 || static_cast<size_t>(item) >= m_rows.size())
        return wxString();
    const ReportRecord& row = m_rows[static_cast<size_t>(item)];
    switch (column) {
    case Time:
        // The user's own clock, as the logs write it.
        return wxDateTime(static_cast<time_t>(row.reportedAt)).Format("%Y-%m-%d %H:%M:%S");
    case Number:
        return row.reportNumber;
    case Sender:
        return row.profile;
    case Desk:
        return row.desk;
    case Kind:
        return row.kind;
    case Address:
        return row.sourceAddress;
    case MessageId:
        return row.messageId;
    case Format:
        return row.format;
    default:
        return wxString();
    }
}
