// A colour of the preferences, for painting a pane or a colour button.
#pragma once

#include "core/prefs/Preferences.h"

#include <wx/colour.h>
#include <wx/settings.h>

// A colour the parser rejects (a hand-edited file) gives the entry's default
// colour; only with that rejected too is the text left in the plain text colour.
inline wxColour PreferredColour(const PrefTable& prefs, PrefIndex preference) {
    wxColour colour;
    if (colour.Set(prefs.String(preference)) || colour.Set(prefs.data[preference].dataDefault.sVal))
        return colour;
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
}

inline wxColour PreferredColour(PrefIndex preference) { return PreferredColour(g_iniPrefs, preference); }
