// The window shown while a report is on its way. Cancel (or Escape) asks
// the owner to stop the report; the owner closes the window.
#pragma once

#include "gui/MyBaseSendingWindow.h"

#include <functional>

class MySendingWindow : public MyBaseSendingWindow {
public:
    MySendingWindow(wxWindow* parent, const wxString& reportNumber, std::function<void()> cancel);

    // The step the session is at, as the status bar shows it.
    void ShowStep(const wxString& text);

private:
    void OnCancelSending(wxCommandEvent& event) override;

    std::function<void()> m_cancelSending;
};
