#include "gui/SitesPanel.h"

#include "gui/Ids.h"
#include "gui/SitesPanelModel.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

SitesPanel::SitesPanel(wxWindow* parent) : wxPanel(parent, ID_SITES_PANEL, wxDefaultPosition, wxDefaultSize,
                                                   wxTAB_TRAVERSAL, "SitesPanel") {
    // The list beside a column of its buttons, its progress and the form's
    // link: in the smallest window the page is as low as the message pane,
    // a line of buttons and a line of text.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxDataViewCtrl(this, ID_SITES_LIST, wxDefaultPosition, wxDefaultSize,
                                wxDV_SINGLE | wxDV_ROW_LINES | wxDV_HORIZ_RULES);
    m_model = new SitesPanelModel;
    m_list->AssociateModel(m_model);
    m_model->DecRef();  // the control holds it now
    m_list->AppendToggleColumn(_("Report"), SitesPanelModel::kReport, wxDATAVIEW_CELL_ACTIVATABLE,
                               wxCOL_WIDTH_AUTOSIZE);
    m_list->AppendTextColumn(_("Site"), SitesPanelModel::kSite, wxDATAVIEW_CELL_INERT, 200, wxALIGN_NOT,
                             wxDATAVIEW_COL_RESIZABLE);
    m_list->AppendTextColumn(_("Abuse contact"), SitesPanelModel::kContact, wxDATAVIEW_CELL_INERT, 200,
                             wxALIGN_NOT, wxDATAVIEW_COL_RESIZABLE);
    m_list->AppendTextColumn(_("State"), SitesPanelModel::kState, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE,
                             wxALIGN_NOT, wxDATAVIEW_COL_RESIZABLE);
    columns->Add(m_list, 1, wxEXPAND | wxALL, 1);

    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_btnLookUp = new wxButton(this, ID_LOOK_UP_SITES, _("Look up sites"), wxDefaultPosition, wxDefaultSize,
                               wxBU_EXACTFIT);
    m_btnLookUp->SetToolTip(_("Look up who hosts the spam's sites and who registered their domains"));
    buttons->Add(m_btnLookUp, 0, wxALL, 1);
    m_btnStop = new wxButton(this, ID_STOP_SITES, _("Stop"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_btnStop->SetToolTip(_("Stop looking up the sites"));
    buttons->Add(m_btnStop, 0, wxALL, 1);
    side->Add(buttons, 0, wxALIGN_RIGHT);
    m_progress = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
    side->Add(m_progress, 0, wxEXPAND | wxALL, 1);
    m_formLink = new wxHyperlinkCtrl(this, ID_SITES_FORM_LINK, _("Open the abuse form"), "about:blank");
    m_formLink->Hide();
    side->Add(m_formLink, 0, wxALL, 1);
    columns->Add(side, 0, wxEXPAND);
    // The side column takes no more width than its buttons.
    m_progress->SetMinSize(wxSize(1, -1));
    SetSizer(columns);

    m_list->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &SitesPanel::OnSelected, this);
    m_list->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &SitesPanel::OnActivated, this);
    ShowRunning(false, false);
}

SitesPanel::~SitesPanel() = default;

void SitesPanel::ShowRows(std::vector<SiteRow> rows) {
    const wxDataViewItem selected = m_list->GetSelection();
    const size_t row = selected.IsOk() ? m_model->GetRow(selected) : Rows().size();
    m_model->Show(std::move(rows));
    SelectRow(row);
}

const std::vector<SiteRow>& SitesPanel::Rows() const {
    return m_model->Rows();
}

std::vector<SiteRow> SitesPanel::TickedDesks() const {
    std::vector<SiteRow> ticked;
    for (const SiteRow& row : Rows())
        if (m_model->IsTicked(row))
            ticked.push_back(row);
    return ticked;
}

void SitesPanel::Tick(const wxString& desk, bool ticked) {
    for (unsigned row = 0; row < Rows().size(); ++row)
        if (Rows()[row].desk == desk)
            m_model->ChangeValue(ticked, m_model->GetItem(row), SitesPanelModel::kReport);
}

void SitesPanel::ShowProgress(const wxString& text) {
    m_progress->SetLabelText(text);
    m_progress->SetToolTip(text);
}

wxString SitesPanel::Progress() const {
    return m_progress->GetLabelText();
}

void SitesPanel::ShowRunning(bool running, bool offerLookUp) {
    m_btnStop->Enable(running);
    m_btnLookUp->Show(offerLookUp && !running);
    Layout();
}

wxString SitesPanel::FormShown() const {
    return m_formLink->IsShown() ? m_formLink->GetURL() : wxString();
}

void SitesPanel::SelectRow(size_t row) {
    if (row < Rows().size())
        m_list->Select(m_model->GetItem(static_cast<unsigned>(row)));
    else
        m_list->UnselectAll();
    // The control tells of the user's choices only.
    wxDataViewEvent selected(wxEVT_DATAVIEW_SELECTION_CHANGED, m_list, m_list->GetSelection());
    OnSelected(selected);
}

wxString SitesPanel::FormOf(const wxDataViewItem& item) const {
    const unsigned row = item.IsOk() ? m_model->GetRow(item) : Rows().size();
    return row < Rows().size() ? Rows()[row].form : wxString();
}

void SitesPanel::OnSelected(wxDataViewEvent& event) {
    const wxString form = FormOf(event.GetItem());
    if (form.empty()) {
        m_formLink->Hide();
    } else {
        m_formLink->SetURL(form);
        m_formLink->SetToolTip(wxString::Format(_("The registrar's abuse form, opened in your browser: %s"), form));
        m_formLink->Show();
    }
    Layout();
}

void SitesPanel::OnActivated(wxDataViewEvent& event) {
    const wxString form = FormOf(event.GetItem());
    if (!form.empty())
        wxLaunchDefaultBrowser(form);
}
