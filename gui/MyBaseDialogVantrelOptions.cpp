#include "gui/MyBaseDialogVantrelOptions.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>

namespace {

using Handler = void (MyBaseDialogVantrelOptions::*)(wxCommandEvent&);

wxCheckBox* AddCheckBox(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& tooltip,
                        wxWindowID id = wxID_ANY) {
    auto* box = new wxCheckBox(parent, id, label);
    if (!tooltip.empty())
        box->SetToolTip(tooltip);
    sizer->Add(box, 0, wxALL, 2);
    return box;
}

wxButton* AddButton(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& tooltip,
                    bool fitLabel = false, wxWindowID id = wxID_ANY) {
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, fitLabel ? wxBU_EXACTFIT : 0);
    button->SetToolTip(tooltip);
    const auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    const bool inRow = box && box->GetOrientation() == wxHORIZONTAL;
    sizer->Add(button, 0, inRow ? wxALL | wxALIGN_CENTER_VERTICAL : wxALL, 2);
    return button;
}

// A labelled frame; its controls are made with its box as their parent.
wxStaticBoxSizer* Group(wxWindow* parent, const wxString& label, int orient = wxVERTICAL) {
    return new wxStaticBoxSizer(orient, parent, label);
}

}  // namespace

MyBaseDialogVantrelOptions::MyBaseDialogVantrelOptions(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    // A format: the dialog puts the version numbers in.
    m_versionText = new wxStaticText(this, wxID_ANY, _("Vantrel - SPAM Reporter - Ver. %d.%d  - Build: %d"));
    rows->Add(m_versionText, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 6);

    m_notebook = new wxNotebook(this, wxID_ANY);
    m_notebook->AddPage(BuildReporterPage(m_notebook), _("Spam Reporter"));
    m_notebook->AddPage(BuildLogPage(m_notebook), _("Log"));
    m_notebook->AddPage(BuildColoursPage(m_notebook), _("Colors"));
    rows->Add(m_notebook, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

    rows->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 6);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    rows->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(rows);
}

wxWindow* MyBaseDialogVantrelOptions::BuildReporterPage(wxWindow* book) {
    auto* page = new wxPanel(book);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(BuildSwitches(page), 1, wxEXPAND | wxALL, 4);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(BuildAbuseStrings(page), 1, wxEXPAND | wxBOTTOM, 4);
    right->Add(BuildIanaGroup(page), 0, wxEXPAND);
    columns->Add(right, 1, wxEXPAND | wxALL, 4);
    page->SetSizer(columns);
    return page;
}

wxSizer* MyBaseDialogVantrelOptions::BuildSwitches(wxWindow* page) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_chkAutoMunge = AddCheckBox(page, column, _("Automatic 'Munge' on Send"),
                                 _("Munge any e-mail addresses before sending the SPAM report."));
    m_chkReportNumber = AddCheckBox(page, column, _("Include Report Number in Header"), wxString());
    m_chkSmtpMessages = AddCheckBox(page, column, _("SMTP Debug Messages"),
                                    _("Display some SMTP debug messages in the Log window."));
    m_chkOverwriteConfirm = AddCheckBox(page, column, _("Confirm overwrite of 'To:'"),
                                        _("Confirm overwrite of existing text in main \"To:\" field"));
    m_chkAutoRecdFrom = AddCheckBox(page, column, _("Enable Auto 'Received from\""),
                                    _("Select the address the spam came from when a message is pasted or "
                                      "opened:\nthe first one that handed it to your own mail hosts."));
    m_chkReportSummary = AddCheckBox(page, column, _("Summary of the source at the top of reports"),
                                     _("Start each report with the source address, the host that took the "
                                       "message from it and when,\nthe report number, and how the source was "
                                       "chosen."));
    m_chkAutoWhoisAbuse =
        AddCheckBox(page, column, _("Enable Auto WhoIs 'abuse' string"),
                    _("Enable the automatic highlighting of the 'abuse' \naddress in the WhoIs dialog."));
    m_chkMultipleRecipients = AddCheckBox(page, column, _("Multiple Recipients"), _("Handle multiple recipients"));
    m_chkDebugLog = AddCheckBox(page, column, _("Debug Log"), _("Write minimal debug messages to Vantrel_log.log"));
    m_chkNewVersionCheck = AddCheckBox(page, column, _("Check for new version at startup."), wxString());
    m_chkSitesOnArrival = AddCheckBox(page, column, _("Look up the spam's sites on arrival"),
                                      _("Look up who hosts the sites a pasted or opened spam links to, and who "
                                        "registered their domains,\nat once; else on \"Look up sites\"."));

    wxStaticBoxSizer* divider = Group(page, _("Message Divider"), wxHORIZONTAL);
    m_chkDividerInsert = AddCheckBox(divider->GetStaticBox(), divider, _("Insert"), wxString());
    m_dividerText = new wxTextCtrl(divider->GetStaticBox(), wxID_ANY);
    divider->Add(m_dividerText, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    column->Add(divider, 0, wxEXPAND | wxTOP, 6);

    wxStaticBoxSizer* preamble = Group(page, _("Auto Preamble"), wxHORIZONTAL);
    m_chkAutoPreamble = AddCheckBox(
        preamble->GetStaticBox(), preamble, _("Enable"),
        _("Check to enable the addition of the automatic message \npreamble as selected in adjacent choice box if "
          "using the \n'To' 'Paste' button to enter a SPAM reporting address.\n"),
        ID_AUTO_PREAMBLE);
    m_autoPreambleChoice = new wxChoice(preamble->GetStaticBox(), wxID_ANY);
    m_autoPreambleChoice->SetToolTip(
        _("Select an existing message preamble to add to the report when \nusing the 'To' 'Paste' button to enter "
          "a SPAM reporting address.\n"));
    preamble->Add(m_autoPreambleChoice, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    column->Add(preamble, 0, wxEXPAND | wxTOP, 6);

    wxStaticBoxSizer* mailHosts = Group(page, _("My mail hosts"), wxHORIZONTAL);
    m_mailHosts = new wxTextCtrl(mailHosts->GetStaticBox(), wxID_ANY);
    m_mailHosts->SetHint(_("mx.example.net, 192.0.2.25, 198.51.100.0/24"));
    m_mailHosts->SetToolTip(
        _("The hosts that take in your mail: host names, addresses and address ranges (CIDR), "
          "separated by commas.\nTheir Received lines are passed over when the spam's source is looked "
          "for.\nEmpty: the host of the top Received line and the hosts of its domain."));
    mailHosts->Add(m_mailHosts, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    column->Add(mailHosts, 0, wxEXPAND | wxTOP, 6);
    return column;
}

wxSizer* MyBaseDialogVantrelOptions::BuildAbuseStrings(wxWindow* page) {
    wxStaticBoxSizer* group = Group(page, _("Abuse strings to highlight:"), wxHORIZONTAL);
    wxWindow* box = group->GetStaticBox();
    m_abuseList = new wxListBox(box, wxID_ANY, wxDefaultPosition, wxSize(160, 90), 0, nullptr, wxLB_SINGLE);
    m_abuseList->SetToolTip(_("Strings which will be highlighted in the WhoIs results field"));
    group->Add(m_abuseList, 1, wxEXPAND | wxALL, 2);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    m_btnAbuseUp = AddButton(box, moves, _("^"), _("Move highlighted string up"), true);
    m_btnAbuseDown = AddButton(box, moves, _("v"), _("Move highlighted string down"), true);
    buttons->Add(moves, 0);
    m_btnAbuseAdd = AddButton(box, buttons, _("Add"), _("Add another abuse string below currently selected line."));
    m_btnAbuseEdit = AddButton(box, buttons, _("Edit"), _("Edit the selected abuse string."));
    m_btnAbuseDelete = AddButton(box, buttons, _("Delete"), _("Delete the selected abuse string."));
    group->Add(buttons, 0);

    const std::pair<wxButton*, Handler> connections[] = {
        {m_btnAbuseUp, &MyBaseDialogVantrelOptions::OnAbuseUp},
        {m_btnAbuseDown, &MyBaseDialogVantrelOptions::OnAbuseDown},
        {m_btnAbuseAdd, &MyBaseDialogVantrelOptions::OnAbuseAdd},
        {m_btnAbuseEdit, &MyBaseDialogVantrelOptions::OnAbuseEdit},
        {m_btnAbuseDelete, &MyBaseDialogVantrelOptions::OnAbuseDelete},
    };
    for (const auto& [button, handler] : connections)
        button->Bind(wxEVT_BUTTON, handler, this);
    return group;
}

wxSizer* MyBaseDialogVantrelOptions::BuildIanaGroup(wxWindow* page) {
    wxStaticBoxSizer* group = Group(page, _("IANA File "));
    wxWindow* box = group->GetStaticBox();
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    m_chkIanaDefault = AddCheckBox(box, checks, _("Make IANA default"),
                                   _("Restore IANA as the default after the proxy has been changed"));
    m_chkIanaStartupCheck = AddCheckBox(box, checks, _("Auto-check for IANA updates at start up"),
                                        _("Check for update of IANA data file at each start-up"));
    top->Add(checks, 1);
    m_btnCheckIanaNow =
        AddButton(box, top, _("Check Now!"), _("Check for updates to IANA data now!"), false, ID_CHECK_IANA_NOW);
    group->Add(top, 0, wxEXPAND);

    wxStaticBoxSizer* url = Group(box, _("URL for IANA XML Data file"));
    m_ianaUrl = new wxTextCtrl(url->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_READONLY);
    m_ianaUrl->SetToolTip(_("URL for IANA data files"));
    url->Add(m_ianaUrl, 0, wxEXPAND | wxALL, 2);
    group->Add(url, 0, wxEXPAND | wxTOP, 4);

    wxStaticBoxSizer* file = Group(box, _("Local IANA XML Data File"), wxHORIZONTAL);
    m_ianaFile = new wxTextCtrl(file->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY);
    m_ianaFile->SetToolTip(_("Path to the local IANA data file"));
    file->Add(m_ianaFile, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    m_btnSelectIanaFile =
        AddButton(file->GetStaticBox(), file, _("..."), _("Select an IANA data file - XML format"), true);
    group->Add(file, 0, wxEXPAND | wxTOP, 4);

    wxStaticBoxSizer* file6 = Group(box, _("Local IANA IPv6 XML Data File"), wxHORIZONTAL);
    m_ianaFile6 = new wxTextCtrl(file6->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY);
    m_ianaFile6->SetToolTip(_("Path to the local IANA IPv6 data file"));
    file6->Add(m_ianaFile6, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    m_btnSelectIanaFile6 =
        AddButton(file6->GetStaticBox(), file6, _("..."), _("Select an IANA IPv6 data file - XML format"), true);
    group->Add(file6, 0, wxEXPAND | wxTOP, 4);

    wxStaticBoxSizer* path = Group(box, _("Local IANA XML Data file path:"));
    m_ianaPath = new wxStaticText(path->GetStaticBox(), wxID_ANY, wxString());
    path->Add(m_ianaPath, 0, wxEXPAND | wxALL, 2);
    group->Add(path, 0, wxEXPAND | wxTOP, 4);

    m_btnCheckIanaNow->Bind(wxEVT_BUTTON, &MyBaseDialogVantrelOptions::OnCheckIanaNow, this);
    m_btnSelectIanaFile->Bind(wxEVT_BUTTON, &MyBaseDialogVantrelOptions::OnSelectIanaFile, this);
    m_btnSelectIanaFile6->Bind(wxEVT_BUTTON, &MyBaseDialogVantrelOptions::OnSelectIanaFile6, this);
    return group;
}

// One log's group: its switch, name box, "..." and "Clear", size line and
// path; the IP log's CSV box comes right below its switch.
struct MyBaseDialogVantrelOptions::LogGroup {
    wxString title, switchLabel, switchTip, nameTip, chooseLabel, chooseTip, sizeLabel, pathTitle, pathTip;
    wxCheckBox*& check;
    wxTextCtrl*& name;
    wxButton*& choose;
    wxButton*& clear;
    wxStaticText*& size;
    wxStaticText*& path;
    wxCheckBox** csv;
};

wxSizer* MyBaseDialogVantrelOptions::BuildLogGroup(wxWindow* page, const LogGroup& log) {
    wxStaticBoxSizer* group = Group(page, log.title);
    wxWindow* box = group->GetStaticBox();
    log.check = AddCheckBox(box, group, log.switchLabel, log.switchTip);
    if (log.csv)
        *log.csv = AddCheckBox(box, group, _("Use CSV format for IP log"), _("Create the IP log in CSV format"));
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    log.name = new wxTextCtrl(box, wxID_ANY);
    log.name->SetToolTip(log.nameTip);
    line->Add(log.name, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    log.choose = AddButton(box, line, log.chooseLabel, log.chooseTip, true);
    log.clear = AddButton(box, line, _("Clear"), _("Clear the log file"));
    group->Add(line, 0, wxEXPAND);
    log.size = new wxStaticText(box, wxID_ANY, log.sizeLabel);
    group->Add(log.size, 0, wxEXPAND | wxALL, 2);
    wxStaticBoxSizer* pathGroup = Group(box, log.pathTitle);
    log.path = new wxStaticText(pathGroup->GetStaticBox(), wxID_ANY, wxString());
    log.path->SetToolTip(log.pathTip);
    pathGroup->Add(log.path, 0, wxEXPAND | wxALL, 2);
    group->Add(pathGroup, 0, wxEXPAND | wxTOP, 4);
    return group;
}

wxWindow* MyBaseDialogVantrelOptions::BuildLogPage(wxWindow* book) {
    auto* page = new wxPanel(book);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(BuildLogGroup(page, {_("Log file name"), _("Enable logging to File"),
                                   _("Enable logging of SPAM reports to a file"),
                                   _("Name and path to transaction the log file"), _("..."), _("Select a log file"),
                                   _("Size of Log file:"), _("Log file path:"),
                                   _("Location of log file on this machine."), m_chkLogFile, m_logName,
                                   m_btnSelectLog, m_btnClearLog, m_logSize, m_logPath, nullptr}),
              0, wxEXPAND | wxALL, 4);
    rows->Add(BuildLogGroup(page, {_("IP Log File"), _("Enable logging of IP addresses to File"),
                                   _("Enable logginf of SPAM IP addresses to a file"),
                                   _("Name and path to the IP log file"), _(" ..."), _("Select an iP log file"),
                                   _("Size of IP Log file:"), _("IP log file path:"),
                                   _("Location of IP log file on this machine."), m_chkIpLogFile, m_ipLogName,
                                   m_btnSelectIpLog, m_btnClearIpLog, m_ipLogSize, m_ipLogPath, &m_chkCsv}),
              0, wxEXPAND | wxALL, 4);
    page->SetSizer(rows);

    m_chkLogFile->Bind(wxEVT_CHECKBOX, &MyBaseDialogVantrelOptions::OnLogCheckBox, this);
    m_chkIpLogFile->Bind(wxEVT_CHECKBOX, &MyBaseDialogVantrelOptions::OnIpLogCheckBox, this);
    m_chkCsv->Bind(wxEVT_CHECKBOX, &MyBaseDialogVantrelOptions::OnCsvCheckBox, this);
    const std::pair<wxButton*, Handler> connections[] = {
        {m_btnSelectLog, &MyBaseDialogVantrelOptions::OnSelectLogFile},
        {m_btnSelectIpLog, &MyBaseDialogVantrelOptions::OnSelectIpLogFile},
        {m_btnClearLog, &MyBaseDialogVantrelOptions::OnClearLog},
        {m_btnClearIpLog, &MyBaseDialogVantrelOptions::OnClearIpLog},
    };
    for (const auto& [button, handler] : connections)
        button->Bind(wxEVT_BUTTON, handler, this);
    return page;
}

wxWindow* MyBaseDialogVantrelOptions::BuildColoursPage(wxWindow* book) {
    struct Row {
        ColourButton button;
        wxString label;
        wxString tooltip;
        Handler handler;
        wxWindowID id;
    };
    const Row messageRows[] = {
        {COLOUR_URL, _("URL Color"), _("Set the color for highlighting URLs in the body of the message"),
         &MyBaseDialogVantrelOptions::OnUrlColor, wxID_ANY},
        {COLOUR_EMAIL, _("'Email Address' Color"),
         _("Set the color for highlighting  e-mail addresses in the body of the message"),
         &MyBaseDialogVantrelOptions::OnEmailColor, wxID_ANY},
        {COLOUR_RECVD, _("'Received from' Color"),
         _("Set the color for highlighting  \"Received from:\" keywords in header lines"),
         &MyBaseDialogVantrelOptions::OnRecvdColor, ID_RECVD_COLOR},
        {COLOUR_UNKNOWN, _("'UnKnown' Color"),
         _("Set the color for highlighting  e-mail addresses in the body of the 'Unknown' string"),
         &MyBaseDialogVantrelOptions::OnUnknownColor, wxID_ANY},
        {COLOUR_IP_ADDRESS, _("'IP Address' Color"), _("Set the color for IP addresses in the body of the message"),
         &MyBaseDialogVantrelOptions::OnIpAddressColor, wxID_ANY},
    };
    const Row whoisRows[] = {
        {COLOUR_ABUSE, _("'Abuse' Address Color"), _("Set the color for highlighting Abuse URLs in the results"),
         &MyBaseDialogVantrelOptions::OnAbuseColor, wxID_ANY},
        {COLOUR_WHOIS_EMAIL, _("'Email Address' Color"),
         _("Set the color for highlighting  e-mail addresses in the results"),
         &MyBaseDialogVantrelOptions::OnWhoisEmailColor, wxID_ANY},
        {COLOUR_POSTMASTER, _("'Postmaster' Color"),
         _("Set the color for highlighting  \"Postmaster\" keywords in the results"),
         &MyBaseDialogVantrelOptions::OnPostmasterColor, wxID_ANY},
        {COLOUR_HOSTMASTER, _("'Hostmaster' Color"),
         _("Set the color for highlighting  \"Hostmaster\" keywords in the results"),
         &MyBaseDialogVantrelOptions::OnHostmasterColor, wxID_ANY},
        {COLOUR_WHOIS_URL, _("'WhoIs' URL Color"),
         _("Set the color for highlighting 'WhoIs' URLs in the body of the results"),
         &MyBaseDialogVantrelOptions::OnWhoisUrlColor, wxID_ANY},
        {COLOUR_REFERRAL, _("Referral URL Color"),
         _("Set the color for highlighting  Referral URLs in the body of the results"),
         &MyBaseDialogVantrelOptions::OnReferralColor, wxID_ANY},
    };

    auto* page = new wxPanel(book);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    const auto addGroup = [&](const wxString& label, const auto& rows) {
        wxStaticBoxSizer* group = Group(page, label);
        for (const Row& row : rows) {
            wxButton* button = AddButton(group->GetStaticBox(), group, row.label, row.tooltip, false, row.id);
            group->GetItem(button)->SetFlag(wxALL | wxEXPAND);
            button->Bind(wxEVT_BUTTON, row.handler, this);
            m_colourButtons[row.button] = button;
        }
        columns->Add(group, 1, wxALL | wxALIGN_TOP, 4);
    };
    addGroup(_("Colors for 'Message' box"), messageRows);
    addGroup(_("Colors for 'WhoIs' results"), whoisRows);
    page->SetSizer(columns);
    return page;
}
