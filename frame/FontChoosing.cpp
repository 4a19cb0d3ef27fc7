#include "frame/FontChoosing.h"

#include "core/prefs/Preferences.h"
#include "gui/FontFromSettings.h"

#include <wx/fontdlg.h>
#include <wx/msgdlg.h>

FontChoice ChooseProgramFont(wxWindow* parent, ProgramFont which) {
    wxFontData data;
    data.SetInitialFont(FontFromSettings(ReadFontSettings(g_iniPrefs, which)));
    wxFontDialog chooser(parent, data);
    if (chooser.ShowModal() != wxID_OK)
        return FontChoice::Cancelled;
    const wxFont chosen = chooser.GetFontData().GetChosenFont();
    if (!chosen.IsOk() || chosen.GetFaceName().empty()) {
        wxMessageBox(_("You must select a font"), _("Notice"), wxOK, parent);
        return FontChoice::NoFace;
    }
    StoreFontSettings(g_iniPrefs, which, SettingsFromFont(chosen));
    return FontChoice::Stored;
}
