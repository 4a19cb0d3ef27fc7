#include "frame/NextStepHighlight.h"

#include "gui/Ids.h"
#include "gui/ThemeColours.h"

#include <wx/settings.h>
#include <wx/window.h>

namespace {

// The controls of the highlight, in the order of NextStep.
const int kNextStepControls[] = {ID_PASTE_MESSAGE, ID_WHOIS_IP, ID_LOOK_IT_UP, ID_PUT_TO_MAIN, ID_PUT_ABUSE, ID_SEND};

// Red, as dark or light as the theme's button needs to read it: on its
// background, and on that a little darker, as a theme may shade the face of
// a button towards its bottom.
wxColour NextStepRed(wxWindow* control) {
    const wxColour background = control->GetBackgroundColour();
    const wxColour red = ReadableColour(wxColour(255, 0, 0), background);
    return ReadableColour(red, background.ChangeLightness(95));
}

void SetControlEmphasis(wxWindow* control, bool emphasised) {
    wxFont font = control->GetFont();
    font.SetWeight(emphasised ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    control->SetFont(font);
    control->SetForegroundColour(emphasised ? NextStepRed(control)
                                            : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    control->Refresh();
}

}  // namespace

void NextStepHighlight::Set(NextStep step) {
    m_step = step;
    m_changed = true;
}

void NextStepHighlight::DrawIfChanged() {
    if (m_changed)
        Draw();
}

void NextStepHighlight::Draw() {
    m_changed = false;
    for (int id : kNextStepControls)
        if (wxWindow* control = wxWindow::FindWindowById(id))
            SetControlEmphasis(control, false);
    if (wxWindow* control = wxWindow::FindWindowById(kNextStepControls[static_cast<int>(m_step)]))
        SetControlEmphasis(control, true);
}
