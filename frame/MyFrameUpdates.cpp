// The main window's side of the update checks: the menu item. What the
// checks tell comes back through the update notes view.
#include "frame/MyFrame.h"

void MyFrame::OnCheckForUpdates(wxCommandEvent& event) {
    m_updates.CheckNewVersion(true);
    event.Skip();
}
