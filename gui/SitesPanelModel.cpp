#include "gui/SitesPanelModel.h"

void SitesPanelModel::Show(std::vector<SiteRow> rows) {
    m_rows = std::move(rows);
    Reset(static_cast<unsigned>(m_rows.size()));
}

bool SitesPanelModel::IsTicked(const SiteRow& row) const {
    if (row.desk.empty() || !row.reportable)
        return false;
    const auto tick = m_ticks.find(row.desk);
    return tick == m_ticks.end() || tick->second;
}

void SitesPanelModel::Tick(const wxString& desk, bool ticked) {
    m_ticks[desk] = ticked;
    for (unsigned row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].desk == desk)
            RowValueChanged(row, kReport);
}

wxString SitesPanelModel::GetColumnType(unsigned column) const {
    return column == kReport ? "bool" : "string";
}

void SitesPanelModel::GetValueByRow(wxVariant& value, unsigned row, unsigned column) const {
    const SiteRow& site = m_rows.at(row);
    switch (column) {
        case kReport: value = IsTicked(site); break;
        case kSite: value = site.site; break;
        case kContact: value = site.contact; break;
        default: value = site.state; break;
    }
}

bool SitesPanelModel::SetValueByRow(const wxVariant& value, unsigned row, unsigned column) {
    if (column != kReport || row >= m_rows.size() || !m_rows[row].reportable)
        return false;
    Tick(m_rows[row].desk, value.GetBool());
    return true;
}

bool SitesPanelModel::HasValue(const wxDataViewItem& item, unsigned column) const {
    // A host is no desk: no check box on its row.
    return column != kReport || !m_rows.at(GetRow(item)).desk.empty();
}

bool SitesPanelModel::IsEnabledByRow(unsigned row, unsigned column) const {
    return column != kReport || m_rows.at(row).reportable;
}

bool SitesPanelModel::GetAttrByRow(unsigned row, unsigned column, wxDataViewItemAttr& attr) const {
    if (column != kSite || m_rows.at(row).kind != SiteRow::Kind::Host)
        return false;
    attr.SetBold(true);
    return true;
}
