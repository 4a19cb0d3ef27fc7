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
    // A day counts only when ticked: GTK's picker always shows one.
    auto addDay = [&](const wxString& label, const wxString& tip, wxCheckBox*& wanted, wxDatePickerCtrl*& day) {
        wanted = new wxCheckBox(this, wxID_ANY, label);
        wanted->SetToolTip(tip);
        filters->Add(wanted, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
        day = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN | wxDP_SHOWCENTURY);
        day->Disable();
        filters->Add(day, 0, wxALIGN_CENTER_VERTICAL);
    };
    addDay(_("&From:"), _("Show the reports sent on this day or later"), m_fromWanted, m_fromDay);
    addDay(_("&Until:"), _("Show the reports sent on this day or earlier"), m_untilWanted, m_untilDay);
    rows->Add(filters, 0, wxEXPAND | wxALL, 6);

    m_list = new HistoryListCtrl(this, wxID_ANY);
    rows->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_count = new wxStaticText(this, wxID_ANY, wxString());
    bottom->Add(m_count, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_export = new wxButton(this, wxID_ANY, _("&Export CSV..."));
    m_export->SetToolTip(_("Save every report the filters let through as a CSV file"));
    bottom->Add(m_export, 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, wxID_CLOSE), 0);
    rows->Add(bottom, 0, wxEXPAND | wxALL, 6);

    SetSizer(rows);
    SetEscapeId(wxID_CLOSE);
    Layout();
}
