// Sending a report: the checks before anything goes out, the SMTP session
// on a thread of its own while the window stays alive, and the records of a
// report the server accepted.
#include "frame/MyFrame.h"

#include "app/Vantrel.h"
#include "core/app/Version.h"
#include "core/log/IpLogLine.h"
#include "core/log/TimeStamps.h"
#include "core/prefs/Preferences.h"
#include "core/report/LineBreakCheck.h"
#include "core/report/Recipients.h"
#include "core/report/ReportComposer.h"
#include "core/report/ReportNumber.h"
#include "core/report/SenderProfile.h"
#include "core/smtp/SmtpSession.h"

#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace {

// The session's side of the window, on the job's thread: the exchange goes
// to the logs and the step to the status bar through calls queued to the
// window; the mail text is composed here once the server has accepted DATA.
class SendObserver : public SmtpSessionObserver {
public:
    SendObserver(MyFrame* frame, const BackgroundTask::Post& post, ReportFields fields)
        : m_frame(frame), m_post(post), m_fields(std::move(fields)) {}

    void Log(const wxString& text) override {
        m_post([frame = m_frame, text] { frame->WriteLog(text, MyFrame::LOG_TO_FILE | MyFrame::LOG_TO_PANE); });
    }
    void Progress(const wxString& text) override {
        m_post([frame = m_frame, text] { frame->SetStatusText(text, 1); });
    }
    std::vector<SmtpDataLine> MailText(const wxString& dateText) override {
        m_fields.dateText = dateText;
        return ComposeReport(m_fields);
    }

private:
    MyFrame* m_frame;
    const BackgroundTask::Post& m_post;
    ReportFields m_fields;
};

void Notice(const wxString& text, wxWindow* parent) {
    wxMessageBox(text, _("Notice"), wxOK | wxICON_WARNING, parent);
}

SmtpSessionRequest SessionRequest(const SenderProfile& profile, const ReportFields& fields,
                                  const wxString& startTimeStamp) {
    SmtpSessionRequest request;
    request.server = profile.smtp;
    request.port = ParsePort(profile.port).value_or(kDefaultSmtpPort);
    request.heloName = wxGetHostName();
    request.fromAddress = profile.fromAddress;
    request.recipients = SplitRecipients(fields.recipients, g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS));
    request.startTimeStamp = startTimeStamp;
    request.timeouts = ReadSmtpTimeouts(*wxGetApp().GetConfig());
    return request;
}

}  // namespace

void MyFrame::OnSend(wxCommandEvent&) {
    if (IsSending())
        return;
    const wxString label = m_senderBox->GetValue();
    if (label.empty()) {
        Notice(_("No Sender was specified"), this);
        return;
    }
    const std::optional<wxString> reportNumber = CheckReportNumber(label);
    if (!reportNumber)
        return;
    const SenderProfile profile = ReadSenderProfile(*wxGetApp().GetConfig(), label);
    const ReportFields fields = GatherReportFields(profile, *reportNumber);
    if (RefusesToSend(fields, profile.port))
        return;

    m_sendingScope = std::make_unique<SendingScope>();
    ShowSendingStarted(*reportNumber);
    WriteLog(wxString::Format(_("SMTP: %s\r\n"), profile.smtp), LOG_TO_FILE | LOG_TO_PANE);
    SetNextStep(NextStep::PasteMessage);

    const wxString startTimeStamp = SessionTimeStamp(wxDateTime::Now());
    WriteLog(wxString::Format(_("SMTP Session started %s. +++++++++++++++++++++++++++++++\n"),
                              startTimeStamp.Left(24)),
             LOG_TO_FILE | LOG_TO_PANE);
    const SmtpSessionRequest request = SessionRequest(profile, fields, startTimeStamp);
    IpLogLine ipLogLine;
    ipLogLine.Start(startTimeStamp, *reportNumber, g_iniPrefs.Bool(IE_IPLOGFILE_CSV));
    for (const wxString& recipient : request.recipients)
        ipLogLine.AddRecipient(recipient, m_reportAddress);

    m_sendTask.Start([this, request, mail = WriteReportMessage(fields), label, reportNumber = *reportNumber,
                      ipLogLine](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        SendObserver observer(this, post, mail);
        const SmtpOutcome outcome = RunSmtpSession(request, observer, cancel);
        return BackgroundTask::GuiCall([this, outcome, request, label, reportNumber, ipLogLine] {
            m_sendingScope.reset();
            if (!outcome.Delivered()) {
                ShowSendFailure(outcome, request.server, request.port, reportNumber);
                return;
            }
            RecordSuccess(ipLogLine.Text());
            AdvanceReportNumber(label);
            ResetComposer();
        });
    });
}

std::optional<wxString> MyFrame::CheckReportNumber(const wxString& senderLabel) {
    if (!g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR))
        return wxString();
    const wxString number = ReadSenderProfile(*wxGetApp().GetConfig(), senderLabel).reportNumber;
    if (!number.empty())
        return number;
    Notice(wxString(_("You requested inclusion of the report number but it is blank\n")) +
               _("Please either disable the option in\n  'Options -> SPAM Reporter'\n") +
               _("or enter a valid report number in the\n  'Sender Configuration'\n") +
               _("If necessary refer to 'Help' for more details"),
           this);
    return std::nullopt;
}

ReportFields MyFrame::GatherReportFields(const SenderProfile& profile, const wxString& reportNumber) const {
    ReportFields fields;
    fields.fromName = profile.fromName;
    fields.fromAddress = profile.fromAddress;
    fields.recipients = FirstLine(m_toField->GetValue());
    fields.bcc = profile.bcc;
    fields.subject = m_subjectChoice->GetStringSelection();
    fields.organization = profile.organization;
    if (g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR))
        fields.reportNumber = reportNumber;
    if (m_preambleChoice->GetSelection() != wxNOT_FOUND)
        fields.preamble = m_preambleChoice->GetStringSelection();
    if (g_iniPrefs.Bool(IE_ADD_MSG_HEADER_DIVIDER))
        fields.divider = g_iniPrefs.String(IE_DIVIDER_TEXT);
    fields.version = {g_versionMajor, g_versionMinor, g_versionBuild};
    return fields;
}

// Everything the user must fix is refused before the server is contacted.
bool MyFrame::RefusesToSend(const ReportFields& fields, const wxString& port) {
    if (fields.recipients.empty()) {
        Notice(_("No recipient was specified"), this);
        SetNextStep(NextStep::PutAbuse);
        return true;
    }
    if (fields.subject.empty()) {
        Notice(_("Subject line cannot be empty"), this);
        return true;
    }
    if (const std::optional<wxString> refusal = LineBreakRefusal(fields)) {
        Notice(*refusal, this);
        return true;
    }
    if (!ParsePort(port)) {
        Notice(wxString::Format(_("The sender's port \"%s\" is not a number from 1 to 65535.\n"
                                  "Please correct it in the 'Sender Configuration'."),
                                port),
               this);
        return true;
    }
    return false;
}

void MyFrame::ShowSendingStarted(const wxString& reportNumber) {
    m_logPane->AppendText(
        wxString::Format(_("---------\n>> %s Sending: %s \n"), LogClockText(wxDateTime::Now()), reportNumber));
    SetStatusText(_("Sending report: ") + reportNumber, 0);
    m_refreshNextStep = true;
    wxFont font = m_btnSend->GetFont();
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    m_btnSend->SetFont(font);
    m_btnSend->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    m_btnSend->Refresh();
}

ReportFields MyFrame::WriteReportMessage(ReportFields fields) {
    // Read from the file, not the table: an options change counts once saved.
    wxString autoMunge;
    wxGetApp().GetConfig()->Read(g_iniPrefs.PathOf(IE_AUTO_MUNGE_ON_SEND), &autoMunge, "0");
    if (autoMunge == "1")
        Munge(m_message);
    fields.body = m_message->GetText();
    return fields;
}

void MyFrame::ReportSocketError(const SocketError& error) {
    WriteLog(SocketErrorText(error), LOG_TO_FILE | LOG_TO_PANE);
}

void MyFrame::ShowSendFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port,
                              const wxString& reportNumber) {
    if (outcome.failure == SmtpFailure::Socket)
        ReportSocketError(outcome.socketError);
    m_logPane->AppendText(wxString::Format(_("**Not sent %s\n"), LogClockText(wxDateTime::Now())));
    SetStatusText(_("Report not sent: ") + reportNumber, 0);
    wxMessageBox(DescribeSmtpFailure(outcome, server, port), _("Error"), wxOK | wxICON_ERROR, this);
}

void MyFrame::RecordSuccess(const wxString& ipLogLine) {
    m_logPane->AppendText(wxString::Format(_("**Success %s\n"), LogClockText(wxDateTime::Now())));
    WriteLog("=========================== END =========================", LOG_TO_FILE);
    WriteIpLog(ipLogLine);
}

void MyFrame::AdvanceReportNumber(const wxString& senderLabel) {
    wxConfigBase& config = *wxGetApp().GetConfig();
    const wxString used = ReadSenderProfile(config, senderLabel).reportNumber;
    SetStatusText(_("Sent report: ") + used, 0);
    if (const std::optional<wxString> next = NextReportNumber(used))
        StoreReportNumber(config, senderLabel, *next);
}

void MyFrame::ResetComposer() {
    m_toField->Clear();
    m_preambleChoice->SetSelection(wxNOT_FOUND);
    if (m_subjectChoice->GetCount() > 0)
        m_subjectChoice->SetSelection(0);
    SetStatusText(wxString(), 1);
    m_abuseField->Clear();
}
