// The rows of the "Sites" list for its data view: the check box of each
// desk in the first column (a host's row has none), the site, the abuse
// contact and the state. The ticks are kept by desk, so a list shown again
// as the lookups go on keeps what the user chose.
#pragma once

#include "gui/SiteRow.h"

#include <wx/dataview.h>

#include <map>
#include <vector>

class SitesPanelModel : public wxDataViewIndexListModel {
public:
    enum Column : unsigned { kReport, kSite, kContact, kState, kColumns };

    void Show(std::vector<SiteRow> rows);
    const std::vector<SiteRow>& Rows() const { return m_rows; }
    // A reportable desk that the user left ticked.
    bool IsTicked(const SiteRow& row) const;
    void Tick(const wxString& desk, bool ticked);

    unsigned GetColumnCount() const override { return kColumns; }
    wxString GetColumnType(unsigned column) const override;
    unsigned GetCount() const override { return static_cast<unsigned>(m_rows.size()); }
    void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override;
    bool SetValueByRow(const wxVariant& value, unsigned row, unsigned column) override;
    bool HasValue(const wxDataViewItem& item, unsigned column) const override;
    bool IsEnabledByRow(unsigned row, unsigned column) const override;
    bool GetAttrByRow(unsigned row, unsigned column, wxDataViewItemAttr& attr) const override;

private:
    std::vector<SiteRow> m_rows;
    std::map<wxString, bool> m_ticks;  // by desk; a desk not here is ticked
};
