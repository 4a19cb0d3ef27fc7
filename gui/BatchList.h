// A list of many rows whose texts are asked for only as rows come into
// view: a batch of 10,000 messages costs no more to show than a screenful.
#pragma once

#include <wx/listctrl.h>

#include <functional>

class BatchList : public wxListCtrl {
public:
    using CellText = std::function<wxString(long row, long column)>;

    BatchList(wxWindow* parent, CellText cellText);

private:
    wxString OnGetItemText(long item, long column) const override;

    CellText m_cellText;
};
