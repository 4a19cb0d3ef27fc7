// A colour of the preferences, for painting a pane.
#pragma once

#include "core/prefs/Preferences.h"

#include <wx/colour.h>
#include <wx/settings.h>

// A colour the parser rejects leaves the text in the plain text colour.
inline wxColour PreferredColour(PrefIndex preference) {
    wxColour colour;
    return colour.Set(g_iniPrefs.String(preference)) ? colour : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
}
