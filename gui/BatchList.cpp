#include "gui/BatchList.h"

BatchList::BatchList(wxWindow* parent, CellText cellText)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL),
      m_cellText(std::move(cellText)) {}

wxString BatchList::OnGetItemText(long item, long column) const { return m_cellText(item, column); }
