// What the read-only message pane takes from the user: the paste keys,
// files dropped on it or on its window, and a double-click that selects a
// whole address; and the hint it shows while empty.
#pragma once

#include <functional>

#include <wx/string.h>

class wxStyledTextCtrl;
class wxWindow;

struct MessagePaneActions {
    std::function<void(const wxString& path)> open;  // a file dropped
    std::function<void()> paste;                     // Ctrl+V or Shift+Insert
};

// Binds the pane's keys and double-click, and the drop targets of the pane
// and of window, which holds it.
void SetUpMessagePaneInput(wxStyledTextCtrl* pane, wxWindow& window, MessagePaneActions actions);

// The hint the empty pane shows, in style; to be called after every change
// that may empty or fill it.
void UpdateMessagePaneHint(wxStyledTextCtrl* pane, int style);
