// What the main window shows of the update checks: their state and notes
// in the status bar's second field, their lines in the log pane.
#pragma once

#include "update/AppUpdates.h"

class FrameLogs;
class wxFrame;
class wxTimer;

class UpdateNotesView : public AppUpdatesListener {
public:
    // clearTimer: empties the second field when it fires.
    UpdateNotesView(wxFrame& frame, FrameLogs& logs, wxTimer& clearTimer);

    void ShowUpdateStatus(const wxString& text) override;
    void ShowUpdateNote(const wxString& text) override;
    void LogUpdateLine(const wxString& text) override;

private:
    wxFrame& m_frame;
    FrameLogs& m_logs;
    wxTimer& m_clearTimer;
};
