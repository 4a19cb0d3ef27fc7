// Layout of the options dialog: the version line, the three pages
// ("Spam Reporter", "Log", "Colors") and OK and Cancel. Every control that
// acts at once is connected to a virtual handler that does nothing here;
// MyDialogVantrelOptions gives them their work.
#pragma once

#include "gui/HighlightColours.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>

enum {
    ID_OPTIONS_DIALOG = 1018,
    ID_AUTO_PREAMBLE = 1019,
    ID_CHECK_IANA_NOW = 1020,
    ID_RECVD_COLOR = 1021,
};

class MyBaseDialogVantrelOptions : public wxDialog {
public:
    MyBaseDialogVantrelOptions(wxWindow* parent, wxWindowID id = ID_OPTIONS_DIALOG,
                               const wxString& title = _("Options"), const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~MyBaseDialogVantrelOptions() override = default;

protected:
    // "Log"
    virtual void OnLogCheckBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIpLogCheckBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCsvCheckBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSelectLogFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSelectIpLogFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearLog(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearIpLog(wxCommandEvent& event) { event.Skip(); }
    // "Colors"
    virtual void OnUrlColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEmailColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRecvdColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUnknownColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIpAddressColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbuseColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWhoisEmailColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPostmasterColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnHostmasterColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWhoisUrlColor(wxCommandEvent& event) { event.Skip(); }
    virtual void OnReferralColor(wxCommandEvent& event) { event.Skip(); }
    // "Abuse strings to highlight:" and "IANA File "
    virtual void OnAbuseUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbuseDown(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbuseAdd(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbuseEdit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbuseDelete(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCheckIanaNow(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSelectIanaFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSelectIanaFile6(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_versionText = nullptr;
    wxNotebook* m_notebook = nullptr;

    // "Spam Reporter"
    wxCheckBox* m_chkAutoMunge = nullptr;
    wxCheckBox* m_chkReportNumber = nullptr;
    wxCheckBox* m_chkSmtpMessages = nullptr;
    wxCheckBox* m_chkOverwriteConfirm = nullptr;
    wxCheckBox* m_chkAutoRecdFrom = nullptr;
    wxCheckBox* m_chkReportSummary = nullptr;
    wxCheckBox* m_chkAutoWhoisAbuse = nullptr;
    wxCheckBox* m_chkMultipleRecipients = nullptr;
    wxCheckBox* m_chkDebugLog = nullptr;
    wxCheckBox* m_chkNewVersionCheck = nullptr;
    wxCheckBox* m_chkSitesOnArrival = nullptr;
    wxCheckBox* m_chkDividerInsert = nullptr;
    wxTextCtrl* m_dividerText = nullptr;
    wxCheckBox* m_chkAutoPreamble = nullptr;
    wxChoice* m_autoPreambleChoice = nullptr;
    wxTextCtrl* m_mailHosts = nullptr;  // "My mail hosts", one comma-separated line
    wxListBox* m_abuseList = nullptr;
    wxButton* m_btnAbuseUp = nullptr;
    wxButton* m_btnAbuseDown = nullptr;
    wxButton* m_btnAbuseAdd = nullptr;
    wxButton* m_btnAbuseEdit = nullptr;
    wxButton* m_btnAbuseDelete = nullptr;
    wxCheckBox* m_chkIanaDefault = nullptr;
    wxCheckBox* m_chkIanaStartupCheck = nullptr;
    wxButton* m_btnCheckIanaNow = nullptr;
    wxTextCtrl* m_ianaUrl = nullptr;
    wxTextCtrl* m_ianaFile = nullptr;
    wxButton* m_btnSelectIanaFile = nullptr;
    wxTextCtrl* m_ianaFile6 = nullptr;
    wxButton* m_btnSelectIanaFile6 = nullptr;
    wxStaticText* m_ianaPath = nullptr;

    // "Log"
    wxCheckBox* m_chkLogFile = nullptr;
    wxTextCtrl* m_logName = nullptr;
    wxButton* m_btnSelectLog = nullptr;
    wxButton* m_btnClearLog = nullptr;
    wxStaticText* m_logSize = nullptr;
    wxStaticText* m_logPath = nullptr;
    wxCheckBox* m_chkIpLogFile = nullptr;
    wxCheckBox* m_chkCsv = nullptr;
    wxTextCtrl* m_ipLogName = nullptr;
    wxButton* m_btnSelectIpLog = nullptr;
    wxButton* m_btnClearIpLog = nullptr;
    wxStaticText* m_ipLogSize = nullptr;
    wxStaticText* m_ipLogPath = nullptr;

    // "Colors"
    std::array<wxButton*, COLOUR_BUTTON_COUNT> m_colourButtons{};

private:
    wxWindow* BuildReporterPage(wxWindow* book);
    struct LogGroup;
    wxWindow* BuildLogPage(wxWindow* book);
    wxSizer* BuildLogGroup(wxWindow* page, const LogGroup& log);
    wxWindow* BuildColoursPage(wxWindow* book);
    wxSizer* BuildSwitches(wxWindow* page);
    wxSizer* BuildAbuseStrings(wxWindow* page);
    wxSizer* BuildIanaGroup(wxWindow* page);
};
