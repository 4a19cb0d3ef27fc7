// A running Vantrel and ways to drive its options dialog the way the user
// does: opened from the menu, its controls ticked and clicked, OK or Cancel.
#pragma once

#include "message/MessagePaneFixture.h"

#include "dialogs/MyDialogVantrelOptions.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>

#include <functional>
#include <optional>

// The options dialog's controls and its copy of the preferences.
struct OptionsProbe {
    explicit OptionsProbe(MyDialogVantrelOptions* dialog) : d(dialog) {}
    MyDialogVantrelOptions* d;

    const PrefTable& Copy() const { return d->m_prefs; }
    wxNotebook* Pages() const { return d->m_notebook; }
    wxStaticText* VersionText() const { return d->m_versionText; }
    std::vector<std::pair<wxCheckBox*, PrefIndex>> Switches() const { return d->Switches(); }
    wxTextCtrl* DividerText() const { return d->m_dividerText; }
    wxCheckBox* AutoPreamble() const { return d->m_chkAutoPreamble; }
    wxChoice* AutoPreambleChoice() const { return d->m_autoPreambleChoice; }
    wxTextCtrl* MailHosts() const { return d->m_mailHosts; }
    wxCheckBox* ReportSummary() const { return d->m_chkReportSummary; }
    wxListBox* AbuseList() const { return d->m_abuseList; }
    wxButton* AbuseUp() const { return d->m_btnAbuseUp; }
    wxButton* AbuseDown() const { return d->m_btnAbuseDown; }
    wxButton* AbuseAdd() const { return d->m_btnAbuseAdd; }
    wxButton* AbuseEdit() const { return d->m_btnAbuseEdit; }
    wxButton* AbuseDelete() const { return d->m_btnAbuseDelete; }
    wxTextCtrl* IanaFile() const { return d->m_ianaFile; }
    wxTextCtrl* IanaFile6() const { return d->m_ianaFile6; }
    wxTextCtrl* IanaUrl() const { return d->m_ianaUrl; }
    wxStaticText* IanaPath() const { return d->m_ianaPath; }
    wxButton* SelectIanaFile() const { return d->m_btnSelectIanaFile; }
    wxButton* SelectIanaFile6() const { return d->m_btnSelectIanaFile6; }
    wxButton* ColourButton(::ColourButton which) const { return d->m_colourButtons[which]; }

    // One of the two logs' controls.
    struct Log {
        wxCheckBox* check;
        wxTextCtrl* name;
        wxButton* select;
        wxButton* clear;
        wxStaticText* size;
        wxStaticText* path;
    };
    Log ReportLog() const {
        return {d->m_chkLogFile, d->m_logName, d->m_btnSelectLog, d->m_btnClearLog, d->m_logSize, d->m_logPath};
    }
    Log IpLog() const {
        return {d->m_chkIpLogFile, d->m_ipLogName, d->m_btnSelectIpLog, d->m_btnClearIpLog, d->m_ipLogSize,
                d->m_ipLogPath};
    }
    wxCheckBox* Csv() const { return d->m_chkCsv; }

    // Ticks or unticks a check box as a click does.
    static void Tick(wxCheckBox* box, bool on);
    // OK: true when the dialog took the values and would close.
    bool PressOk() const { return d->TransferDataFromWindow(); }
};

// Expects the options dialog: it fills itself as shown, then `user` works
// with it and returns how it ends (wxID_OK after PressOk(), or wxID_CANCEL).
class ExpectOptions : public wxExpectModalBase<MyDialogVantrelOptions, ExpectOptions> {
public:
    explicit ExpectOptions(std::function<int(OptionsProbe&)> user) : m_user(std::move(user)) {}

protected:
    int OnInvoked(MyDialogVantrelOptions* dialog) const override;

private:
    std::function<int(OptionsProbe&)> m_user;
};

// Expects a file chooser with this title, showing startDir (and offering
// the file name `offered`, when given); answers with path (OK) or, without
// one, Cancel.
class ExpectChooser : public wxExpectModalBase<wxFileDialog, ExpectChooser> {
public:
    ExpectChooser(const wxString& title, const wxString& startDir, std::optional<wxString> path,
                  std::optional<wxString> offered = std::nullopt)
        : m_title(title), m_startDir(startDir), m_path(std::move(path)), m_offered(std::move(offered)) {}

protected:
    int OnInvoked(wxFileDialog* chooser) const override;

private:
    wxString m_title;
    wxString m_startDir;
    std::optional<wxString> m_path;
    std::optional<wxString> m_offered;
};

// Expects a colour chooser with this title; `user` looks at its data,
// changes it as the user would and returns how it ends.
class ExpectColour : public wxExpectModalBase<wxColourDialog, ExpectColour> {
public:
    ExpectColour(const wxString& title, std::function<int(wxColourData&)> user)
        : m_title(title), m_user(std::move(user)) {}

protected:
    int OnInvoked(wxColourDialog* chooser) const override;

private:
    wxString m_title;
    std::function<int(wxColourData&)> m_user;
};

class OptionsTest : public MessagePaneTest {
protected:
    // Options > SPAM Reporter.
    void OpenOptions() { RunMenuCommand(Controls().OptionsItem()->GetId()); }
};
