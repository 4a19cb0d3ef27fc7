// The toolkit font for a checked font description; used for the message
// pane and the WhoIs results alike.
#pragma once

#include "core/prefs/FontSettings.h"

#include <wx/font.h>

wxFont FontFromSettings(const FontSettings& settings);

// The description of a font as the preferences store it.
FontSettings SettingsFromFont(const wxFont& font);
