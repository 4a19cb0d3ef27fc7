// The main window's side of the update checks: the menu item, and what the
// checks tell.
#include "frame/MyFrame.h"

namespace {

// How long "Updated IANA data" stays in the status bar.
constexpr int kUpdateNoteMilliseconds = 50000;

}  // namespace

void MyFrame::OnCheckForUpdates(wxCommandEvent& event) {
    m_updates.CheckNewVersion(true);
    event.Skip();
}

void MyFrame::ShowUpdateStatus(const wxString& text) { SetStatusText(text, 1); }

void MyFrame::ShowUpdateNote(const wxString& text) {
    SetStatusText(text, 1);
    m_statusTimer.StartOnce(kUpdateNoteMilliseconds);
}

void MyFrame::LogUpdateLine(const wxString& text) { m_logPane->AppendText(text + "\n"); }
