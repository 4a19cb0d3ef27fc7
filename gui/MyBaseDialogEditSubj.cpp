/*
 * Builds the whole editor window in the constructor: one text box in a frame, then OK and Cancel;
 * the text is read afterwards through the getters in the header.
 */
#include "gui/MyBaseDialogEditSubj.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

MyBaseDialogEditSubj::MyBaseDialogEditSubj(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    m_text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY);
    m_text->SetToolTip(_("Text to be used for a new subject or preamble line"));
    box->Add(m_text, 0, wxEXPAND | wxALL, 2);
    rows->Add(box, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    rows->Add(buttons, 0, wxEXPAND | wxALL, 4);
    SetSizer(rows);
    // The window keeps the size passed in, 456 by 116 by default; Layout only places the controls
    // within it.
    Layout();
}
