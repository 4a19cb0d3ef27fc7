#include "frame/UpdateNotesView.h"

#include "frame/FrameLogs.h"

#include <wx/frame.h>
#include <wx/timer.h>

namespace {

// How long "Updated IANA data" stays in the status bar.
constexpr int kUpdateNoteMilliseconds = 50000;

}  // namespace

UpdateNotesView::UpdateNotesView(wxFrame& frame, FrameLogs& logs, wxTimer& clearTimer)
    : m_frame(frame), m_logs(logs), m_clearTimer(clearTimer) {}

void UpdateNotesView::ShowUpdateStatus(const wxString& text) { m_frame.SetStatusText(text, 1); }

void UpdateNotesView::ShowUpdateNote(const wxString& text) {
    m_frame.SetStatusText(text, 1);
    m_clearTimer.StartOnce(kUpdateNoteMilliseconds);
}

void UpdateNotesView::LogUpdateLine(const wxString& text) { m_logs.Note(text); }
