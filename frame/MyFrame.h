// The report composer window. Construction, the next-step highlight, the
// sender address line, exit, tooltips, help and the log writers live in
// VantrelFrame.cpp; the other handlers live beside the work they do
// (VantrelMsg, VantrelMunge, VantrelFind, VantrelLists, VantrelSend, VantrelSenders).
#pragma once

#include "core/report/ReportFields.h"
#include "core/smtp/SmtpDataLine.h"
#include "core/smtp/SocketError.h"
#include "gui/MyFrameBase.h"

#include <wx/html/helpctrl.h>
#include <wx/timer.h>

#include <optional>
#include <vector>

class wxDialog;
struct SenderProfile;
struct SmtpOutcome;

class MyFrame : public MyFrameBase {
public:
    // Where WriteLog sends a text: bits, combinable.
    enum LogDestination { LOG_TO_FILE = 1, LOG_TO_PANE = 4 };

    explicit MyFrame(wxWindow* parent);
    ~MyFrame() override;

    // Points the user at the control to use next (0 message "Paste",
    // 1 "WhoIs IP", 2 "Look it up!", 3 "Put to Main", 4 "Put", 5 "Send");
    // drawn on the next idle cycle.
    void SetNextStep(int step);
    int GetNextStep() const { return m_nextStep; }

    // Appends text to the report log file and/or the log pane, as the
    // preferences allow. No line end is added to the file.
    void WriteLog(const wxString& text, int destinations);
    // Appends one line (and CR LF) to the IP log, as the preferences allow.
    void WriteIpLog(const wxString& line);

    // Gathers selections, geometry and the subject and preamble lists into
    // the preferences and the configuration file.
    void SaveState();

    // Start-up settings that follow the loaded preferences.
    void ApplyMessageFont();
    void EnableLogMenuItems();
    void ApplyTooltipSetting();

    wxComboBox* GetSenderBox() const { return m_senderBox; }
    wxChoice* GetSubjectChoice() const { return m_subjectChoice; }
    wxChoice* GetPreambleChoice() const { return m_preambleChoice; }
    wxTextCtrl* GetLogPane() const { return m_logPane; }

    // Raised when the sender list or a profile changes, so that the sender
    // address line is rebuilt on the next idle cycle.
    void RaiseSenderChanged() { m_senderChanged = true; }

    void Munge(wxStyledTextCtrl* pane);

    // Report sending (VantrelSend.cpp). The report number to use, or nothing
    // (after telling the user) when numbers are wanted but none is stored.
    std::optional<wxString> CheckReportNumber(const wxString& senderLabel);
    // The mail text for an accepted DATA; munges the message first when the
    // stored preferences ask for it.
    std::vector<SmtpDataLine> WriteReportMessage(ReportFields fields, const wxString& dateText);
    void AdvanceReportNumber(const wxString& senderLabel);
    void ReportSocketError(const SocketError& error);

private:
    friend struct FrameProbe;  // the window tests look inside

    void OnExitProgram(wxCommandEvent& event) override;
    void OnToggleTooltips(wxCommandEvent& event) override;
    void OnHelp(wxCommandEvent& event) override;
    void OnSend(wxCommandEvent& event) override;
    void OnNewSender(wxCommandEvent& event) override;
    void OnEditSender(wxCommandEvent& event) override;
    void OnDeleteSender(wxCommandEvent& event) override;

    void OnUpdateSenderLine(wxUpdateUIEvent& event);
    void OnSenderSelected(wxCommandEvent& event);
    void OnStatusTimer(wxTimerEvent& event);

    void SetUpHelp();
    void RefreshSenderLine();
    void DrawNextStep();
    // Sending steps (VantrelSend.cpp) and the sender dialog (VantrelSenders.cpp).
    ReportFields GatherReportFields(const SenderProfile& profile, const wxString& reportNumber) const;
    bool RefusesToSend(const ReportFields& fields, const wxString& port);
    void ShowSendingStarted(const wxString& reportNumber);
    void ShowSendFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port,
                         const wxString& reportNumber);
    void RecordSuccess(const wxString& ipLogLine);
    void ResetComposer();
    void RunSenderDialog(bool edit);

    wxHtmlHelpController m_help;
    wxTimer m_statusTimer;
    int m_nextStep = 0;
    bool m_refreshNextStep = true;
    // Raised at construction so the first idle cycle shows the address of
    // the sender restored from the configuration.
    bool m_senderChanged = true;
    wxDialog* m_whoisDialog = nullptr;
    // The IP address of the current report, set by the WhoIs lookup.
    wxString m_reportAddress;
    // True while a report session runs; a second Send waits for none.
    bool m_sending = false;
};
