// The font dialog for one of the program's two fonts: the choice is
// stored in the preferences.
#pragma once

#include "core/prefs/FontSettings.h"

class wxWindow;

enum class FontChoice { Stored, Cancelled, NoFace };

// A font without a face name is refused with a message, and not stored.
FontChoice ChooseProgramFont(wxWindow* parent, ProgramFont which);
