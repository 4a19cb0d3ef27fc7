#include "gui/MyBaseDialogEditProxy.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace {

const wxSize kInitialSize(344, 191);

wxTextCtrl* AddField(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& tooltip) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, label);
    auto* field = new wxTextCtrl(box->GetStaticBox(), wxID_ANY);
    field->SetToolTip(tooltip);
    box->Add(field, 0, wxEXPAND | wxALL, 2);
    sizer->Add(box, 0, wxEXPAND | wxALL, 2);
    return field;
}

}  // namespace

MyBaseDialogEditProxy::MyBaseDialogEditProxy(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Proxy"), wxDefaultPosition, kInitialSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    auto* layout = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    m_name = AddField(group->GetStaticBox(), group, _("Name"), _("Name of the WhoIs server"));
    m_url = AddField(group->GetStaticBox(), group, _("URL"), _("The URL of this WhoIs server"));
    layout->Add(group, 1, wxEXPAND | wxALL, 4);
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 4);
    SetSizer(layout);
    // The fields need more height than the classic size; keep its width.
    const wxSize best = GetBestSize();
    SetSize(wxSize(std::max(best.x, kInitialSize.x), std::max(best.y, kInitialSize.y)));
}
