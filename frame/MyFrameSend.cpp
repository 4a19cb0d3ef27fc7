// Send: the draft of the message shown, completed from the composer's
// fields, goes to the report sender; what the sender tells comes back
// through the send view.
#include "frame/MyFrame.h"

#include "core/report/SenderProfile.h"

void MyFrame::OnSend(wxCommandEvent&) {
    if (IsSending())
        return;
    const ReportDraft draft = WriteReportMessage();
    // With the desks ticked on the "Sites" page, one report for each.
    if (!m_sender.SendAll(m_siteRun.DraftsFor(draft)) && !draft.profile.label.empty() && draft.to.empty())
        SetNextStep(NextStep::PutAbuse);
}

ReportDraft MyFrame::WriteReportMessage() const {
    ReportDraft draft = m_composer.Completed(m_draft);
    draft.message = m_message->GetText();
    draft.profile = ReadSenderProfile(*m_program.GetConfig(), m_senders.Label());
    draft.profile.label = m_senders.Label();
    return draft;
}

void MyFrame::OnHistory(wxCommandEvent&) {
    if (!m_historyDialog)
        m_historyDialog = new MyDialogHistory(this, m_sender.History());
    else
        m_historyDialog->ShowRows();
    m_historyDialog->Show();
    m_historyDialog->Raise();
}
