#include "dialogs/MyDialogVantrelOptions.h"

#include "core/app/ConfigDir.h"
#include "core/app/Version.h"
#include "core/whois/AbuseStringList.h"
#include "dialogs/MyDialogSubjEdit.h"
#include "gui/HighlightColours.h"
#include "gui/LogClearing.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include <utility>

namespace {

constexpr int kPageCount = 3;

}  // namespace

struct MyDialogVantrelOptions::LogControls {
    PrefIndex wanted;
    PrefIndex name;
    wxCheckBox* check;
    wxTextCtrl* nameBox;
    wxStaticText* size;
    wxStaticText* path;
    // Enabled and disabled together with the log's switch.
    std::vector<wxWindow*> followers;
    wxString defaultName;
    wxString chooserTitle;
    long chooserStyle;
    wxString sizeFormat;
    wxString nameMissing;
};

MyDialogVantrelOptions::LogControls MyDialogVantrelOptions::ControlsOf(LogFileKind kind) const {
    if (kind == LogFileKind::Ip)
        return {IE_IPLOGFILE_WANTED,
                IE_IPLOGFILE_NAME,
                m_chkIpLogFile,
                m_ipLogName,
                m_ipLogSize,
                m_ipLogPath,
                {m_ipLogName, m_btnSelectIpLog, m_btnClearIpLog, m_ipLogSize, m_ipLogPath, m_chkCsv},
                "VantrelIpLog.log",
                _("Select IP Log File"),
                // The platform confirms an existing file too, before our own question.
                wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                _("IP Log file size: %ld bytes"),
                _("You moust select a name & path for the IP log file!")};
    return {IE_LOGFILE_WANTED,
            IE_LOGFILE_NAME,
            m_chkLogFile,
            m_logName,
            m_logSize,
            m_logPath,
            {m_logName, m_btnSelectLog, m_btnClearLog, m_logSize, m_logPath},
            "VantrelLog.log",
            _("Select Log File"),
            wxFD_SAVE,
            _("Log file size: %ld bytes"),
            _("You moust select a name & path for the log file!")};
}

MyDialogVantrelOptions::MyDialogVantrelOptions(wxWindow* parent, OptionsDialogSetup setup)
    : MyBaseDialogVantrelOptions(parent),
      m_configDir(std::move(setup.configDir)),
      m_ipv6DataFile(std::move(setup.ipv6DataFile)),
      m_preambles(std::move(setup.preambles)),
      m_prefs(std::move(setup.prefs)),
      m_abuseStrings(std::move(setup.abuseStrings)),
      m_myMailHosts(std::move(setup.mailHosts)),
      m_summaryWanted(setup.summaryWanted),
      m_checkIanaNow(std::move(setup.checkIanaNow)) {
    m_colourData.SetChooseFull(true);
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i)
        m_colourData.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i, wxALPHA_OPAQUE));
    m_versionText->SetLabel(
        wxString::Format(m_versionText->GetLabel(), g_versionMajor, g_versionMinor, g_versionBuild));
    Bind(wxEVT_CHECKBOX, &MyDialogVantrelOptions::OnAutoPreambleCheckBox, this, ID_AUTO_PREAMBLE);
}

std::vector<std::pair<wxCheckBox*, PrefIndex>> MyDialogVantrelOptions::Switches() const {
    return {
        {m_chkAutoMunge, IE_AUTO_MUNGE_ON_SEND},
        {m_chkReportNumber, IE_INCLUDE_REPORT_NMBR},
        {m_chkSmtpMessages, IE_DISPLAY_SMTP_MESSAGES},
        {m_chkOverwriteConfirm, IE_OVERWRITE_CONFIRM},
        {m_chkAutoRecdFrom, IE_AUTO_RECD_FROM},
        {m_chkAutoWhoisAbuse, IE_AUTO_WHOIS_ABUSE},
        {m_chkMultipleRecipients, IE_MULTIPLE_RECIPIENTS},
        {m_chkDebugLog, IE_DEBUG_LOG},
        {m_chkNewVersionCheck, IE_NEW_VERSION_CHECK},
        {m_chkSitesOnArrival, IE_SITES_LOOK_UP_ON_ARRIVAL},
        {m_chkAutoPreamble, IE_AUTO_PREAMBLE_WANTED},
        {m_chkDividerInsert, IE_ADD_MSG_HEADER_DIVIDER},
        {m_chkIanaDefault, IE_IANA_DEFAULT},
        {m_chkIanaStartupCheck, IE_IANA_STARTUP_CHECK},
    };
}

bool MyDialogVantrelOptions::TransferDataToWindow() {
    ShowColours();
    ShowLog(LogFileKind::Report);
    ShowLog(LogFileKind::Ip);
    m_ianaUrl->ChangeValue(m_prefs.String(IE_IANA_URL));
    ShowIanaFile();
    for (const auto& [box, preference] : Switches())
        box->SetValue(m_prefs.Bool(preference));
    m_dividerText->ChangeValue(m_prefs.String(IE_DIVIDER_TEXT));
    m_chkReportSummary->SetValue(m_summaryWanted);
    m_mailHosts->ChangeValue(m_myMailHosts.Text());
    ShowLogSize(LogFileKind::Report);
    ShowLogSize(LogFileKind::Ip);
    m_abuseList->Set(m_abuseStrings);
    // A page number from a hand-edited file that names no page shows the first.
    const int32_t page = m_prefs.Long(IE_OPTIONS_LAST_PAGE);
    m_notebook->SetSelection(page >= 0 && page < kPageCount ? page : 0);
    FillAutoPreamble();
    return true;
}

bool MyDialogVantrelOptions::TransferDataFromWindow() {
    if (!TakeLog(LogFileKind::Report) || !TakeLog(LogFileKind::Ip) || !TakeMailHosts())
        return false;
    for (const auto& [box, preference] : Switches())
        m_prefs.Bool(preference) = box->GetValue();
    m_prefs.String(IE_IANA_URL) = m_ianaUrl->GetValue();
    m_prefs.String(IE_IANA_DATAFILE) = m_ianaFile->GetValue();
    m_ipv6DataFile = m_ianaFile6->GetValue();
    m_prefs.String(IE_DIVIDER_TEXT) = m_dividerText->GetValue();
    m_summaryWanted = m_chkReportSummary->GetValue();

    const wxArrayString abuseStrings = m_abuseList->GetStrings();
    if (abuseStrings.empty() &&
        wxMessageBox(_("No 'abuse' strings have been specified for highlighting.\n") +
                         _("Are you sure you want to quit?"),
                     _("Notice"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    m_abuseStrings = abuseStrings;

    m_prefs.Long(IE_OPTIONS_LAST_PAGE) = m_notebook->GetSelection();
    TakeAutoPreamble();
    return true;
}

bool MyDialogVantrelOptions::TakeMailHosts() {
    const wxString line = m_mailHosts->GetValue();
    if (const std::optional<wxString> problem = MailHostsProblem(line)) {
        wxMessageBox(*problem, _("My mail hosts"), wxOK | wxICON_WARNING, this);
        m_notebook->SetSelection(0);
        m_mailHosts->SetFocus();
        return false;
    }
    m_myMailHosts = MailHosts::Parse(line);
    return true;
}

// --- the logs ---------------------------------------------------------------

void MyDialogVantrelOptions::ShowLog(LogFileKind kind) {
    const LogControls log = ControlsOf(kind);
    const bool on = m_prefs.Bool(log.wanted);
    log.check->SetValue(on);
    log.nameBox->ChangeValue(m_prefs.String(log.name));
    log.path->SetLabel(m_configDir);
    if (kind == LogFileKind::Ip)
        m_chkCsv->SetValue(m_prefs.Bool(IE_IPLOGFILE_CSV));
    EnableLogControls(kind, on);
}

void MyDialogVantrelOptions::EnableLogControls(LogFileKind kind, bool on) {
    for (wxWindow* control : ControlsOf(kind).followers)
        control->Enable(on);
}

void MyDialogVantrelOptions::OnLogCheckBox(wxCommandEvent& event) { SwitchLog(LogFileKind::Report, event.IsChecked()); }

void MyDialogVantrelOptions::OnIpLogCheckBox(wxCommandEvent& event) { SwitchLog(LogFileKind::Ip, event.IsChecked()); }

void MyDialogVantrelOptions::SwitchLog(LogFileKind kind, bool on) {
    const LogControls log = ControlsOf(kind);
    EnableLogControls(kind, on);
    m_prefs.Bool(log.wanted) = on;
    if (on && m_prefs.String(log.name).empty())
        ChooseLogFile(kind, m_prefs.String(log.name));
    log.nameBox->ChangeValue(m_prefs.String(log.name));
    log.nameBox->Refresh();
    log.path->SetLabel(m_configDir);
}

void MyDialogVantrelOptions::OnCsvCheckBox(wxCommandEvent& event) {
    m_prefs.Bool(IE_IPLOGFILE_CSV) = event.IsChecked();
}

void MyDialogVantrelOptions::OnSelectLogFile(wxCommandEvent&) {
    wxString name;
    ChooseLogFile(LogFileKind::Report, name);  // the name reaches the copy through its box, at OK
}

void MyDialogVantrelOptions::OnSelectIpLogFile(wxCommandEvent&) {
    wxString name;
    ChooseLogFile(LogFileKind::Ip, name);
}

void MyDialogVantrelOptions::ChooseLogFile(LogFileKind kind, wxString& name) {
    const LogControls log = ControlsOf(kind);
    // The name in force in the dialog is its box's; a new log gets the usual one.
    const wxString shown = log.nameBox->GetValue();
    const wxString offered = IsBareFileName(shown) ? shown : log.defaultName;
    // The log lives in the configuration folder, so the chooser starts there.
    wxFileDialog chooser(this, log.chooserTitle, m_configDir, offered, _("LOG files (*.log)|*.log"),
                         log.chooserStyle);
    if (chooser.ShowModal() != wxID_OK || chooser.GetFilename().empty())
        return;
    // Only the name is kept: the folder the user went to is not where the log lives.
    wxString chosen = chooser.GetFilename();
    if (!wxFileName(chosen).HasExt())
        chosen += ".log";
    if (wxFileName::FileExists(ConfigFilePath(m_configDir, chosen))) {
        const int answer = wxMessageBox(_("A file with this name already exist.\n\nOverwrite the file?"),
                                        _("File already exist!"),
                                        wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION, this);
        if (answer == wxCANCEL)
            return;
        // No keeps what the file holds: the log goes on at its end.
        if (answer == wxYES)
            EmptyLogFile(m_configDir, chosen);
    }
    name = chosen;
    log.nameBox->ChangeValue(name);
    // Appending nothing makes a missing file and leaves one that exists alone.
    AppendToLogFile(m_configDir, name, wxString());
    ShowLogSize(kind);
}

void MyDialogVantrelOptions::ShowLogSize(LogFileKind kind) {
    const LogControls log = ControlsOf(kind);
    if (const std::optional<wxULongLong> size = LogFileSize(m_configDir, log.nameBox->GetValue()))
        log.size->SetLabel(wxString::Format(log.sizeFormat, static_cast<long>(size->GetValue())));
}

bool MyDialogVantrelOptions::TakeLog(LogFileKind kind) {
    const LogControls log = ControlsOf(kind);
    m_prefs.Bool(log.wanted) = log.check->GetValue();
    if (!m_prefs.Bool(log.wanted))
        return true;  // a log switched off keeps the name it had
    const wxString name = log.nameBox->GetValue();
    if (name.empty()) {
        wxMessageBox(log.nameMissing, _("Error"), wxOK | wxICON_WARNING, this);
        return false;
    }
    if (!IsBareFileName(name)) {
        wxMessageBox(wxString::Format(_("\"%s\" is not a file name: the log always lives in\n%s\n"
                                        "so its name has no folder in it."),
                                      name, m_configDir),
                     _("Error"), wxOK | wxICON_WARNING, this);
        return false;
    }
    m_prefs.String(log.name) = name;
    return true;
}

void MyDialogVantrelOptions::OnClearLog(wxCommandEvent&) {
    AskAndEmptyLog(this, m_configDir, m_logName->GetValue());
    ShowLogSize(LogFileKind::Report);
}

void MyDialogVantrelOptions::OnClearIpLog(wxCommandEvent&) {
    AskAndEmptyLog(this, m_configDir, m_ipLogName->GetValue());
    ShowLogSize(LogFileKind::Ip);
}

// --- the automatic preamble --------------------------------------------------

// Filled whether or not the automatic preamble is on, so that switching it
// on offers the preambles at once.
void MyDialogVantrelOptions::FillAutoPreamble() {
    const bool wanted = m_prefs.Bool(IE_AUTO_PREAMBLE_WANTED);
    m_autoPreambleChoice->Enable(wanted);
    m_autoPreambleChoice->Set(m_preambles);
    if (m_preambles.empty())
        return;
    const wxString& preferred = m_prefs.String(IE_AUTO_PREAMBLE_STRING);
    if (preferred.empty() || m_prefs.Long(IE_AUTO_PREAMBLE_SEL) == -1) {
        m_autoPreambleChoice->SetSelection(0);
        return;
    }
    const int found = m_autoPreambleChoice->FindString(preferred);  // letter case ignored
    if (found != wxNOT_FOUND)
        m_autoPreambleChoice->SetSelection(found);
    else if (wanted)
        wxMessageBox(_("Default preamble not found"), _("Message"), wxOK, this);
}

void MyDialogVantrelOptions::OnAutoPreambleCheckBox(wxCommandEvent& event) {
    m_autoPreambleChoice->Enable(event.IsChecked());
}

void MyDialogVantrelOptions::TakeAutoPreamble() {
    if (!m_prefs.Bool(IE_AUTO_PREAMBLE_WANTED))
        return;
    const int selected = m_autoPreambleChoice->GetSelection();
    m_prefs.Long(IE_AUTO_PREAMBLE_SEL) = selected;
    m_prefs.String(IE_AUTO_PREAMBLE_STRING) =
        selected == wxNOT_FOUND ? wxString() : m_autoPreambleChoice->GetString(selected);
}

// --- the colours ---------------------------------------------------------------

void MyDialogVantrelOptions::ShowColours() {
    for (int b = 0; b < COLOUR_BUTTON_COUNT; ++b) {
        const auto button = static_cast<ColourButton>(b);
        m_colourButtons[button]->SetForegroundColour(StoredColour(m_prefs, HighlightColourOf(button).preference));
    }
}

void MyDialogVantrelOptions::ChooseColour(ColourButton button) {
    const HighlightColour& row = HighlightColourOf(button);
    m_colourData.SetColour(StoredColour(m_prefs, row.preference));
    wxColourDialog chooser(this, &m_colourData);
    chooser.SetTitle(wxGetTranslation(row.chooserTitle));
    if (chooser.ShowModal() != wxID_OK)
        return;
    const wxColour chosen = chooser.GetColourData().GetColour();
    if (!chosen.IsOk())
        return;
    m_colourData = chooser.GetColourData();
    m_prefs.String(row.preference) = chosen.GetAsString(wxC2S_HTML_SYNTAX);
    m_colourButtons[button]->SetForegroundColour(chosen);
}

void MyDialogVantrelOptions::OnUrlColor(wxCommandEvent&) { ChooseColour(COLOUR_URL); }
void MyDialogVantrelOptions::OnEmailColor(wxCommandEvent&) { ChooseColour(COLOUR_EMAIL); }
void MyDialogVantrelOptions::OnRecvdColor(wxCommandEvent&) { ChooseColour(COLOUR_RECVD); }
void MyDialogVantrelOptions::OnUnknownColor(wxCommandEvent&) { ChooseColour(COLOUR_UNKNOWN); }
void MyDialogVantrelOptions::OnIpAddressColor(wxCommandEvent&) { ChooseColour(COLOUR_IP_ADDRESS); }
void MyDialogVantrelOptions::OnAbuseColor(wxCommandEvent&) { ChooseColour(COLOUR_ABUSE); }
void MyDialogVantrelOptions::OnWhoisEmailColor(wxCommandEvent&) { ChooseColour(COLOUR_WHOIS_EMAIL); }
void MyDialogVantrelOptions::OnPostmasterColor(wxCommandEvent&) { ChooseColour(COLOUR_POSTMASTER); }
void MyDialogVantrelOptions::OnHostmasterColor(wxCommandEvent&) { ChooseColour(COLOUR_HOSTMASTER); }
void MyDialogVantrelOptions::OnWhoisUrlColor(wxCommandEvent&) { ChooseColour(COLOUR_WHOIS_URL); }
void MyDialogVantrelOptions::OnReferralColor(wxCommandEvent&) { ChooseColour(COLOUR_REFERRAL); }

// --- the abuse strings -------------------------------------------------------

void MyDialogVantrelOptions::MoveAbuseString(int (*move)(wxArrayString&, int)) {
    wxArrayString lines = m_abuseList->GetStrings();
    const int selected = m_abuseList->GetSelection();
    const int moved = move(lines, selected);
    if (moved == selected)
        return;
    m_abuseList->Set(lines);
    m_abuseList->SetSelection(moved);
}

void MyDialogVantrelOptions::OnAbuseUp(wxCommandEvent&) { MoveAbuseString(MoveLineUp); }

void MyDialogVantrelOptions::OnAbuseDown(wxCommandEvent&) { MoveAbuseString(MoveLineDown); }

std::optional<wxString> MyDialogVantrelOptions::EditAbuseString(const wxString& text) {
    MyDialogSubjEdit editor(this, EditedLine::AbuseString, text);
    if (editor.ShowModal() != wxID_OK)
        return std::nullopt;
    return editor.GetFirstLine();
}

void MyDialogVantrelOptions::OnAbuseAdd(wxCommandEvent&) {
    const std::optional<wxString> text = EditAbuseString(wxString());
    if (!text)
        return;
    const int selected = m_abuseList->GetSelection();
    const int at = selected == wxNOT_FOUND ? 0 : selected + 1;
    m_abuseList->Insert(*text, at);
    m_abuseList->SetSelection(at);
}

void MyDialogVantrelOptions::OnAbuseEdit(wxCommandEvent&) {
    const int selected = m_abuseList->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    if (const std::optional<wxString> text = EditAbuseString(m_abuseList->GetString(selected)))
        m_abuseList->SetString(selected, *text);
}

void MyDialogVantrelOptions::OnAbuseDelete(wxCommandEvent&) {
    const int selected = m_abuseList->GetSelection();
    if (selected != wxNOT_FOUND)
        m_abuseList->Delete(selected);
}

// --- the IANA registry file ---------------------------------------------------

void MyDialogVantrelOptions::ShowIanaFile() {
    m_ianaFile->ChangeValue(m_prefs.String(IE_IANA_DATAFILE));
    m_ianaFile6->ChangeValue(m_ipv6DataFile);
    m_ianaPath->SetLabel(m_configDir);
}

void MyDialogVantrelOptions::OnCheckIanaNow(wxCommandEvent&) {
    // The check runs on its own thread and ends after this handler has
    // returned. An installed update is the registry file from then on; the
    // copy takes its name, so that OK does not put the old name back. A
    // check that installed nothing leaves the files chosen here alone.
    m_checkIanaNow([dialog = wxWeakRef<MyDialogVantrelOptions>(this)](const wxString& installedFile,
                                                                       const wxString& installedFile6) {
        if (!dialog)
            return;
        if (!installedFile.empty()) {
            dialog->m_prefs.String(IE_IANA_DATAFILE) = installedFile;
            dialog->m_ianaFile->ChangeValue(installedFile);
        }
        if (!installedFile6.empty()) {
            dialog->m_ipv6DataFile = installedFile6;
            dialog->m_ianaFile6->ChangeValue(installedFile6);
        }
    });
}

void MyDialogVantrelOptions::OnSelectIanaFile(wxCommandEvent&) {
    ChooseIanaFile(m_ianaFile, _("Select IANA data File"));
}

void MyDialogVantrelOptions::OnSelectIanaFile6(wxCommandEvent&) {
    ChooseIanaFile(m_ianaFile6, _("Select IANA IPv6 data File"));
}

void MyDialogVantrelOptions::ChooseIanaFile(wxTextCtrl* field, const wxString& title) {
    wxFileDialog chooser(this, title, m_configDir, wxFileName(field->GetValue()).GetFullName(),
                         _("XML files (*.xml)|*.xml"), wxFD_OPEN);
    while (chooser.ShowModal() == wxID_OK) {
        const wxString chosen = wxFileName(chooser.GetDirectory(), chooser.GetFilename()).GetFullPath();
        if (!LiesDirectlyIn(m_configDir, chosen)) {
            wxMessageBox(_("The file MUST reside in the default data directory :\n") + m_configDir, _("Error"),
                         wxOK | wxICON_WARNING, this);
        } else if (!wxFileName::FileExists(chosen)) {
            wxMessageBox(_("You must chose an existing file!"), _("Error"), wxOK | wxICON_WARNING, this);
        } else {
            field->ChangeValue(chooser.GetFilename());
            return;
        }
    }
}
