#include "frame/SendProgressView.h"

#include "frame/ComposerFields.h"
#include "frame/FrameLogs.h"
#include "frame/NextStepHighlight.h"

#include <wx/frame.h>

SendProgressView::SendProgressView(wxFrame& frame, FrameLogs& logs, NextStepHighlight& nextStep,
                                   ComposerFields& composer, ReportDraft& draft,
                                   const wxWeakRef<MyDialogHistory>& historyWindow)
    : m_frame(frame), m_logs(logs), m_nextStep(nextStep), m_composer(composer), m_draft(draft),
      m_historyWindow(historyWindow) {}

void SendProgressView::LogExchange(const wxString& text, bool inPane) {
    m_logs.Write(text, FrameLogs::ToFile | (inPane ? FrameLogs::ToPane : 0));
}

void SendProgressView::NoteInPane(const wxString& text) { m_logs.AppendToPane(text); }

void SendProgressView::WriteIpLogLine(const wxString& line) { m_logs.WriteIp(line); }

void SendProgressView::ShowSendStatus(const wxString& text) { m_frame.SetStatusText(text, 0); }

void SendProgressView::ShowSendStep(const wxString& text) { m_frame.SetStatusText(text, 1); }

// Drawn at once: no idle cycle comes while the session holds the window.
void SendProgressView::SendStarted() {
    m_nextStep.Set(NextStep::PasteMessage);
    m_nextStep.Draw();
}

void SendProgressView::ReportSent(const ReportDraft&) {
    m_composer.Reset();
    // The next report is of another message, until WhoIs finds its address.
    m_draft.reportAddress.clear();
    if (m_historyWindow)
        m_historyWindow->ShowRows();
}
