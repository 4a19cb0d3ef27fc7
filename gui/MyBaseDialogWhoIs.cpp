/*
 * Lays out the WhoIs lookup window: address row, server group and results pane on one panel, with
 * OK and Cancel below. The constructor calls one builder for each group, which stores its control
 * pointers in members and returns a sizer. ConnectHandlers runs last, because it needs those
 * pointers to tie the buttons and the server list to the handler methods. Spare height goes to the
 * results pane alone.
 */
#include "gui/MyBaseDialogWhoIs.h"

#include "gui/Ids.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <utility>

namespace {

const wxSize kInitialSize(472, 675);
// The window may be made no narrower than this (or than its content, if
// that is less): the longest address and the three buttons beside it fit.
const int kNarrowestWidth = 500;

// Centres the button on its row, so the sizer must be a horizontal one. An id of wxID_ANY will do,
// as clicks are bound to the button itself.
wxButton* AddButton(wxWindow* parent, wxSizer* sizer, wxWindowID id, const wxString& label,
                    const wxString& tooltip = wxString()) {
    auto* button = new wxButton(parent, id, label);
    if (!tooltip.empty())
        button->SetToolTip(tooltip);
    sizer->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    return button;
}

// Makes a framed number box for 1 to 60 seconds, adds the frame to the row and returns the box;
// initial must lie in the same range. A label 130 pixels wide gives its frame a minimum width of
// 154, and the -1 leaves the height to the content.
wxSpinCtrl* AddTimeout(wxWindow* parent, wxSizer* row, const wxString& label, int initial, const wxString& tooltip) {
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, label);
    auto* spin = new wxSpinCtrl(box->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 1, 60, initial);
    spin->SetToolTip(tooltip);
    spin->Disable();  // shown here, changed in the options
    box->Add(spin, 1, wxALL, 2);
    // As wide as the label needs: a narrow box would cut it off.
    box->SetMinSize(wxSize(parent->GetTextExtent(label).x + 24, -1));
    row->Add(box, 1, wxALL, 2);
    return spin;
}

}  // namespace

MyBaseDialogWhoIs::MyBaseDialogWhoIs(wxWindow* parent)
    : wxDialog(parent, ID_WHOIS_DIALOG, _("Vantrel WhoIs Lookup"), wxDefaultPosition, kInitialSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    auto* panel = new wxPanel(this, wxID_ANY);
    panel->SetToolTip(_("Look up IP address on left using the WhoIs server selected below"));
    auto* groups = new wxBoxSizer(wxVERTICAL);
    // The order of the three calls sets the places from top to bottom and the order in which Tab
    // visits the groups.
    groups->Add(BuildAddressRow(panel), 0, wxEXPAND | wxALL, 2);
    groups->Add(BuildProxyGroup(panel), 0, wxEXPAND | wxALL, 2);
    groups->Add(BuildResultsGroup(panel), 1, wxEXPAND | wxALL, 2);
    panel->SetSizer(groups);

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(panel, 1, wxEXPAND | wxALL, 5);
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizer(layout);
    // GetBestSize asks the sizer, so this has to follow SetSizer. Content that wants 620 pixels
    // gives a minimum width of 500, content that wants 430 gives 430.
    SetMinSize(wxSize(std::min(GetBestSize().x, kNarrowestWidth), 300));
    SetSize(kInitialSize);
    ConnectHandlers();
}

wxSizer* MyBaseDialogWhoIs::BuildAddressRow(wxWindow* panel) {
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("IP Address to look up"));
    wxWindow* parent = box->GetStaticBox();
    m_ipField = new wxTextCtrl(parent, wxID_ANY);
    m_ipField->SetToolTip(_("Paste or enter an IP address to be looked up"));
    // The longest address shows whole, with room for the caret.
    m_ipField->SetMinSize(m_ipField->GetSizeFromTextSize(m_ipField->GetTextExtent("255.255.255.255 0")));
    box->Add(m_ipField, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    m_btnLookItUp = AddButton(parent, box, ID_LOOK_IT_UP, _("Look it up!"));
    m_btnPutToMain = AddButton(parent, box, ID_PUT_TO_MAIN, _("Put to &Main"),
                               _("Copy selection to Domain selector window on main window"));
    // The spacer and the address box both have proportion 1 and share the spare width, which keeps
    // the stop button at the right edge, away from the other two.
    box->AddStretchSpacer();
    m_btnStopLookup = AddButton(parent, box, wxID_ANY, _("&Stop Lookup"), _("Stop the WhoIs Lookup"));
    return box;
}

wxSizer* MyBaseDialogWhoIs::BuildProxyGroup(wxWindow* panel) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, _("WhoIs Proxy"));
    wxWindow* parent = group->GetStaticBox();
    auto* servers = new wxBoxSizer(wxHORIZONTAL);
    m_proxyList = new wxChoice(parent, ID_PROXY_LIST);
    m_proxyList->SetToolTip(_("WhoIs server to be used for IP lookup"));
    servers->Add(m_proxyList, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    m_btnNewProxy = AddButton(parent, servers, wxID_ANY, _("New"), _("Define a new proxy"));
    m_btnEditProxy = AddButton(parent, servers, wxID_ANY, _("Edit"), _("Edit the currently selected proxy"));
    m_btnDeleteProxy = AddButton(parent, servers, wxID_ANY, _("Delete"), _("Delete the currently selected Proxy"));
    group->Add(servers, 0, wxEXPAND);

    auto* timeouts = new wxBoxSizer(wxHORIZONTAL);
    m_spinConnect = AddTimeout(parent, timeouts, _("Connect Timeout (sec)"), 10,
                               _("Seconds to wait for a connection with theserver"));
    m_spinReply =
        AddTimeout(parent, timeouts, _("Reply Timeout (sec)"), 20, _("Seconds to wait for a reply from server"));
    m_btnApply = AddButton(parent, timeouts, wxID_ANY, _("Apply"));
    // Starts disabled like the two timeout boxes, so its handler does not run until something
    // enables the button.
    m_btnApply->Disable();
    group->Add(timeouts, 0, wxEXPAND);
    return group;
}

wxSizer* MyBaseDialogWhoIs::BuildResultsGroup(wxWindow* panel) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, panel, _("WhoIs Results"));
    m_results = new wxStyledTextCtrl(group->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxBORDER_SIMPLE);
    m_results->SetToolTip(_("WhoIs lookup results "));
    m_results->SetWrapMode(wxSTC_WRAP_NONE);
    m_results->SetUseHorizontalScrollBar(true);
    m_results->SetUseVerticalScrollBar(true);
    m_results->SetEOLMode(wxSTC_EOL_LF);
    m_results->SetMarginWidth(1, 0);  // no symbol margin: a plain text pane
    // No undo history is kept, so replaced results do not pile up in memory.
    m_results->SetUndoCollection(false);
    // Scintilla refuses changes from code too while this is set: turn it off before writing text
    // and on again afterwards.
    m_results->SetReadOnly(true);
    m_results->SetMinSize(wxSize(-1, 60));
    m_results->StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                                        wxFONTWEIGHT_BOLD, false, "Courier New"));
    group->Add(m_results, 1, wxEXPAND | wxALL, 2);
    return group;
}

void MyBaseDialogWhoIs::ConnectHandlers() {
    using Handler = void (MyBaseDialogWhoIs::*)(wxCommandEvent&);
    const std::pair<wxButton*, Handler> buttons[] = {
        {m_btnLookItUp, &MyBaseDialogWhoIs::OnLookItUp},     {m_btnPutToMain, &MyBaseDialogWhoIs::OnPutItToMain},
        {m_btnStopLookup, &MyBaseDialogWhoIs::OnStopLookup}, {m_btnNewProxy, &MyBaseDialogWhoIs::OnNewProxy},
        {m_btnEditProxy, &MyBaseDialogWhoIs::OnEditProxy},   {m_btnDeleteProxy, &MyBaseDialogWhoIs::OnDeleteProxy},
        {m_btnApply, &MyBaseDialogWhoIs::OnApplyTimeouts},
    };
    for (const auto& [button, handler] : buttons)
        button->Bind(wxEVT_BUTTON, handler, this);
    // wxEVT_CHOICE comes only when the user picks an entry; SetSelection from code does not call
    // OnProxySelected.
    m_proxyList->Bind(wxEVT_CHOICE, &MyBaseDialogWhoIs::OnProxySelected, this);
}
