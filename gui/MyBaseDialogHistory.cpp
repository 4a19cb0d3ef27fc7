#include "gui/MyBaseDialogHistory.h"

#include <wx/button.h>
#include <wx/sizer.h>

MyBaseDialogHistory::MyBaseDialogHistory(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
    auto* rows = new wxBoxSizer(wxVERTICAL);

    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    auto addLabel = [&](const wxString& text) {
        filters->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    };
    addLabel(_("&Desk:"));
    m_deskFilter = new wxTextCtrl(this, wxID_ANY);
    m_deskFilter->SetToolTip(_("Show the reports to desks whose address holds this text"));
    filters->Add(m_deskFilter, 2, wxALIGN_CENTER_VERTICAL);
    addLabel(_("&Address:"));
    m_addressFilter = new wxTextCtrl(this, wxID_ANY);
    m_addressFilter->SetToolTip(_("Show the reports about source addresses that hold this text"));
    filters->Add(m_addressFilter, 1, wxALIGN_CENTER_VERTICAL);
    addLabel(_("&From:"));
    m_fromDay = new wxDatePickerCtrl(this, wxID_ANY, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                                     wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
    filters->Add(m_fromDay, 0, wxALIGN_CENTER_VERTICAL);
    addLabel(_("&Until:"));
    m_untilDay = new wxDatePickerCtrl(this, wxID_ANY, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
    filters->Add(m_untilDay, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(filters, 0, wxEXPAND | wxALL, 6);

    m_list = new HistoryListCtrl(this, wxID_ANY);
    rows->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_count = new wxStaticText(this, wxID_ANY, wxString());
    bottom->Add(m_count, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_export = new wxButton(this, wxID_ANY, _("&Export CSV..."));
    m_export->SetToolTip(_("Save the reports listed as a CSV file"));
    bottom->Add(m_export, 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, wxID_CLOSE), 0);
    rows->Add(bottom, 0, wxEXPAND | wxALL, 6);

    SetSizer(rows);
    SetEscapeId(wxID_CLOSE);
    Layout();
}
