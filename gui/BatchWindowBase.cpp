#include "gui/BatchWindowBase.h"

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

BatchWindowBase::BatchWindowBase(wxWindow* parent, const wxString& title, BatchList::CellText cellText)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(1000, 600)) {
    auto* panel = new wxPanel(this);
    m_list = new BatchList(panel, std::move(cellText));
    const wxString headings[] = {_("Date"),    _("From"),         _("Subject"), _("Source address"),
                                 _("Network"), _("Abuse contact"), _("Status")};
    const int widths[] = {150, 160, 220, 120, 200, 160, 160};
    for (size_t i = 0; i < WXSIZEOF(headings); ++i)
        m_list->AppendColumn(headings[i], wxLIST_FORMAT_LEFT, FromDIP(widths[i]));

    m_progressText = new wxStaticText(panel, wxID_ANY, wxString());
    m_gauge = new wxGauge(panel, wxID_ANY, 100);
    m_cancelButton = new wxButton(panel, wxID_CANCEL, _("Cancel"));
    m_cancelButton->Disable();

    auto* progress = new wxBoxSizer(wxHORIZONTAL);
    progress->Add(m_progressText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
    progress->Add(m_gauge, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
    progress->Add(m_cancelButton, 0, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_list, 1, wxEXPAND | wxALL, FromDIP(6));
    column->Add(progress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(6));
    panel->SetSizer(column);
}
