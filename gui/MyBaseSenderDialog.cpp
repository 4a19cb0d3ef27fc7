#include "gui/MyBaseSenderDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

const wxSize kInitialSize(664, 182);

wxTextCtrl* AddRow(wxWindow* parent, wxFlexGridSizer* rows, const wxString& label, wxWindowID id,
                   const wxString& tooltip, int width = wxDefaultCoord) {
    rows->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, wxDefaultCoord));
    field->SetToolTip(tooltip);
    rows->Add(field, 0, width == wxDefaultCoord ? wxEXPAND : 0);
    return field;
}

}  // namespace

MyBaseSenderDialog::MyBaseSenderDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Sender Configuration"), wxDefaultPosition, kInitialSize) {
    auto* rows = new wxFlexGridSizer(2, 4, 6);
    rows->AddGrowableCol(1);
    m_name = AddRow(this, rows, _("Name:"), ID_SENDER_NAME, _("Name of this configuration - Mandatory"), 130);
    m_smtp = AddRow(this, rows, _("SMTP Server:"), ID_SENDER_SMTP,
                    _("The mail server to which the report will be sent - Mandatory"), 130);
    m_port = AddRow(this, rows, _("Port:"), ID_SENDER_PORT, _("The port to use - defaults to 25 - Mandatory"),
                    GetTextExtent("999999").x + 16);
    m_helo = AddRow(this, rows, _("HELO:"), ID_SENDER_HELO, _("Name of sender's machine\nFilled in automatically"));
    m_helo->SetHelpText(_("The current machine's name"));
    m_helo->Disable();
    m_fromAddress = AddRow(this, rows, _("From Address:"), ID_SENDER_FROM_ADDRESS,
                           _("The 'From:' address to use for the report - Mandatory"));
    m_fromName = AddRow(this, rows, _("From Name:"), ID_SENDER_FROM_NAME,
                        _("The name of the user reporting the SPAM - optional"));
    m_bcc = AddRow(this, rows, _("BCC:"), ID_SENDER_BCC,
                   _("Any BCC: e-mail address which should receive a copy - optional"));
    m_organization = AddRow(this, rows, _("Organization:"), ID_SENDER_ORGANIZATION,
                            _("The name of the organization reporting the SPAM - optional"));
    m_reportNumber = AddRow(this, rows, _("Next Report Number:"), ID_SENDER_REPORT_NUMBER,
                            _("The report number format to use - see 'Help'"));

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(rows, 1, wxEXPAND | wxALL, 8);
    layout->Add(new wxStaticText(this, wxID_ANY, wxString()), 0, wxLEFT | wxRIGHT, 8);
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizer(layout);
    // The rows need more height than the classic size; keep its width.
    const wxSize best = GetBestSize();
    SetMinSize(best);
    SetSize(wxSize(std::max(best.x, kInitialSize.x), std::max(best.y, kInitialSize.y)));
    // Else the toolkit gives the focus to OK, and the first blank typed
    // would close the dialog.
    m_name->SetFocus();
}
