#include "gui/MyBaseProgressWindow.h"

#include <wx/sizer.h>

MyBaseProgressWindow::MyBaseProgressWindow(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION) {
    auto* layout = new wxBoxSizer(wxVERTICAL);
    m_what = new wxStaticText(this, wxID_ANY, title);
    layout->Add(m_what, 0, wxALL, 10);
    m_step = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(360, -1),
                              wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    layout->Add(m_step, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    layout->Add(m_cancel, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(layout);
    m_cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnCancelJob(event); });
}
