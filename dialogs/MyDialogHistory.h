// The History window: the reports sent, as the history gives them for the
// filters set, and their export as a CSV file. It reads through the
// function it is given and writes nothing but the file the user chooses.
#pragma once

#include "core/history/ReportHistory.h"
#include "gui/MyBaseDialogHistory.h"

#include <functional>

// The rows the filter lets through, the newest first, or why there are none.
using HistoryRows = std::function<HistoryResult<std::vector<ReportRecord>>(const HistoryFilter&)>;

class MyDialogHistory : public MyBaseDialogHistory {
public:
    MyDialogHistory(wxWindow* parent, HistoryRows rows);

    // Asks for the rows again (a report was sent meanwhile, the filters changed).
    void ShowRows();
    // The filters as set in the window.
    HistoryFilter Filter() const;

private:
    void OnExport(wxCommandEvent& event);

    HistoryRows m_rows;
};
