// The rows of the report history in a list that asks for the text of the
// rows it shows only (a history may hold many thousands).
#pragma once

#include "core/history/ReportRecord.h"

#include <wx/listctrl.h>

#include <vector>

class HistoryListCtrl : public wxListCtrl {
public:
    HistoryListCtrl(wxWindow* parent, wxWindowID id);

    void SetRows(std::vector<ReportRecord> rows);
    const std::vector<ReportRecord>& Rows() const { return m_rows; }

    // The columns, in their order.
    enum Column { Time, Number, Sender, Desk, Kind, Address, MessageId, Format, ColumnCount };

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    std::vector<ReportRecord> m_rows;
};
