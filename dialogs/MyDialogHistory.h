// The History window: the reports sent, as the history gives them for the
// filters set (the newest few thousand: the filters narrow them), and the
// export of all the filters let through as a CSV file. It reads the source
// it is given and writes nothing but the file the user chooses.
#pragma once

#include "core/history/HistorySource.h"
#include "gui/MyBaseDialogHistory.h"


class MyDialogHistory : public MyBaseDialogHistory {
public:
    // source: lives as long as the window.
    MyDialogHistory(wxWindow* parent, HistorySource& source);

    // Asks for the rows again (a report was sent meanwhile, the filters changed).
    void ShowRows();
    // The filters as set in the window.
    HistoryFilter Filter() const;

private:
    void ShowProblem(const HistoryProblem& problem);
    void OnExport(wxCommandEvent& event);

    HistorySource& m_source;
};
