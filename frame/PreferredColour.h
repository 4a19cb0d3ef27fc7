// A colour of the preferences, for painting a pane.
#pragma once

#include "core/prefs/Preferences.h"

#include <wx/colour.h>

// A colour the parser rejects leaves the text black.
inline wxColour PreferredColour(PrefIndex preference) {
    wxColour colour;
    return colour.Set(g_iniPrefs.String(preference)) ? colour : *wxBLACK;
}
