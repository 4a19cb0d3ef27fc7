/*
 * Shows the progress of a report and passes a wish to cancel on to the callback given by the
 * owner. The button and Escape both end in OnCancelSending, which does not close the window
 * itself.
 */
#include "dialogs/MySendingWindow.h"

MySendingWindow::MySendingWindow(wxWindow* parent, const wxString& reportNumber, std::function<void()> cancel)
    : MyBaseSendingWindow(parent), m_cancelSending(std::move(cancel)) {
    if (!reportNumber.empty())
        m_what->SetLabel(wxString::Format(_("Sending report %s ..."), reportNumber));
    // Escape and the window's close box cancel too, never just hide it.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Other keys are skipped so that they still reach the controls.
        if (event.GetKeyCode() != WXK_ESCAPE)
            return event.Skip();
        wxCommandEvent click;
        OnCancelSending(click);
    });
}

void MySendingWindow::ShowStep(const wxString& text) {
    wxString shown = text;
    shown.Trim();
    m_step->SetLabel(shown);
}

void MySendingWindow::OnCancelSending(wxCommandEvent&) {
    m_cancel->Disable();
    // Comes last, so no member is touched after the callback. The callback must not be empty:
    // calling an empty std::function throws.
    m_cancelSending();
}
