// The toolkit font for a checked font description; used for the message
// pane and the WhoIs results alike.
#pragma once

#include "core/prefs/FontSpec.h"

#include <wx/font.h>

wxFont FontFromSpec(const FontSpec& spec);

// The description of a font as the preferences store it.
FontSpec SpecFromFont(const wxFont& font);
