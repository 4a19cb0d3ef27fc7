#include "gui/MyProgressWindow.h"

MyProgressWindow::MyProgressWindow(wxWindow* parent, const ProgressTexts& texts, std::function<void()> cancel)
    : MyBaseProgressWindow(parent, texts.title), m_cancelJob(std::move(cancel)) {
    m_what->SetLabel(texts.what);
    m_cancel->SetToolTip(texts.cancelTip);
    Fit();
    // Escape and the window's close box cancel too, never just hide it.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE)
            return event.Skip();
        wxCommandEvent click;
        OnCancelJob(click);
    });
    // A window manager's close request would otherwise only hide it while
    // the job goes on behind the disabled windows.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        wxCommandEvent click;
        OnCancelJob(click);
    });
}

void MyProgressWindow::ShowStep(const wxString& text) {
    wxString shown = text;
    shown.Trim();
    m_step->SetLabel(shown);
}

void MyProgressWindow::OnCancelJob(wxCommandEvent&) {
    m_cancel->Disable();
    m_cancelJob();
}
