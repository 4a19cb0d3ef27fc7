// What the main window shows of a report on its way: the exchange in the
// logs, the state and the step in the status bar, and, once the server took
// it, the composer ready for the next report and the report in the
// History window, when it is open.
#pragma once

#include "dialogs/MyDialogHistory.h"
#include "send/ReportSender.h"

#include <wx/weakref.h>

class ComposerFields;
class FrameLogs;
class NextStepHighlight;
class wxFrame;

class SendProgressView : public ReportSenderListener {
public:
    // draft: the main window's draft, whose looked-up address goes with
    // the report sent.
    SendProgressView(wxFrame& frame, FrameLogs& logs, NextStepHighlight& nextStep, ComposerFields& composer,
                     ReportDraft& draft, const wxWeakRef<MyDialogHistory>& historyWindow);

    void LogExchange(const wxString& text, bool inPane) override;
    void NoteInPane(const wxString& text) override;
    void WriteIpLogLine(const wxString& line) override;
    void ShowSendStatus(const wxString& text) override;
    void ShowSendStep(const wxString& text) override;
    void SendStarted() override;
    void ReportSent(const ReportDraft& sent) override;

private:
    wxFrame& m_frame;
    FrameLogs& m_logs;
    NextStepHighlight& m_nextStep;
    ComposerFields& m_composer;
    ReportDraft& m_draft;
    const wxWeakRef<MyDialogHistory>& m_historyWindow;
};
