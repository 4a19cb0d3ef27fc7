// Send: the draft of the message shown, completed from the composer's
// fields, goes to the report sender; what the sender tells comes back here.
#include "frame/MyFrame.h"

#include "core/config/ConfigFile.h"
#include "core/prefs/Preferences.h"
#include "core/report/MailEncoding.h"
#include "core/report/Recipients.h"
#include "core/report/ReportSummary.h"

#include <wx/settings.h>

void MyFrame::OnSend(wxCommandEvent&) {
    if (IsSending())
        return;
    const ReportDraft draft = WriteReportMessage();
    // With the desks ticked on the "Sites" page, one report for each.
    const std::vector<ReportDraft> drafts = m_siteRun.DraftsFor(draft);
    const bool sent = drafts.size() == 1 ? m_sender.Send(drafts[0]) : m_sender.SendAll(drafts);
    if (!sent && !draft.profile.label.empty() && draft.to.empty())
        SetNextStep(NextStep::PutAbuse);
}

ReportDraft MyFrame::WriteReportMessage() const {
    ReportDraft draft = m_draft;
    draft.message = m_message->GetText();
    const wxConfigBase& config = *m_program.GetConfig();
    draft.profile = ReadSenderProfile(config, m_senderBox->GetValue());
    draft.profile.label = m_senderBox->GetValue();
    draft.to = SplitRecipients(FirstLine(m_toField->GetValue()), g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS));
    draft.subject = m_subjectChoice->GetStringSelection();
    if (m_preambleChoice->GetSelection() != wxNOT_FOUND)
        draft.preamble = m_preambleChoice->GetStringSelection();
    ReportChoices& choices = draft.choices;
    choices.reportNumbersWanted = g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR);
    if (g_iniPrefs.Bool(IE_ADD_MSG_HEADER_DIVIDER))
        choices.divider = g_iniPrefs.String(IE_DIVIDER_TEXT);
    choices.summaryWanted = ReadSummaryWanted(config);
    // Read from the file, not the table: an options change counts once saved.
    wxString autoMunge;
    config.Read(g_iniPrefs.PathOf(IE_AUTO_MUNGE_ON_SEND), &autoMunge, "0");
    choices.munge = autoMunge == "1";
    choices.multipleRecipients = g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS);
    choices.ipLogCsv = g_iniPrefs.Bool(IE_IPLOGFILE_CSV);
    return draft;
}

void MyFrame::LogExchange(const wxString& text, bool inPane) { WriteLog(text, LOG_TO_FILE | (inPane ? LOG_TO_PANE : 0)); }

void MyFrame::NoteInPane(const wxString& text) { m_logPane->AppendText(text); }

void MyFrame::WriteIpLogLine(const wxString& line) { WriteIpLog(line); }

void MyFrame::ShowSendStatus(const wxString& text) { SetStatusText(text, 0); }

void MyFrame::ShowSendStep(const wxString& text) { SetStatusText(text, 1); }

void MyFrame::SendStarted() {
    SetNextStep(NextStep::PasteMessage);
    wxFont font = m_btnSend->GetFont();
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    m_btnSend->SetFont(font);
    m_btnSend->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    m_btnSend->Refresh();
}

void MyFrame::ReportSent(const ReportDraft&) {
    ResetComposer();
    // The next report is of another message, until WhoIs finds its address.
    m_draft.reportAddress.clear();
}

void MyFrame::ResetComposer() {
    m_toField->Clear();
    m_preambleChoice->SetSelection(wxNOT_FOUND);
    if (m_subjectChoice->GetCount() > 0)
        m_subjectChoice->SetSelection(0);
    m_abuseField->Clear();
}
