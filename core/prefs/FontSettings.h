// One of the program's two fonts as the preferences describe it, checked:
// the configuration file is edited by hand, and a number the toolkit does
// not know (style 0, weight 0, a size of millions of points) must not
// reach it. Display-free: the windows build their font from this.
#pragma once

#include "core/prefs/Preferences.h"

#include <wx/string.h>

// The toolkit's legacy numeric codes, as the configuration file stores them.
enum FontWeightCode { FONT_WEIGHT_NORMAL = 90, FONT_WEIGHT_LIGHT = 91, FONT_WEIGHT_BOLD = 92 };
enum FontStyleCode { FONT_STYLE_NORMAL = 90, FONT_STYLE_ITALIC = 93, FONT_STYLE_SLANT = 94 };

// Point sizes outside this range are taken for damage, not for a choice.
constexpr int kMinFontPointSize = 4;
constexpr int kMaxFontPointSize = 96;

// Which of the two fonts: the message pane's (FONT_VANTREL/...) or the
// WhoIs results' (FONT_WHOIS/...).
enum class ProgramFont { Message, WhoIs };

struct FontSettings {
    wxString face;
    int pointSize = 0;
    int weight = FONT_WEIGHT_NORMAL;  // a FontWeightCode
    int style = FONT_STYLE_NORMAL;    // a FontStyleCode
};

// The font's four current values; each one out of range (an empty face
// included) is replaced by that entry's default, without a word.
FontSettings ReadFontSettings(const PrefTable& prefs, ProgramFont font);

// Stores a chosen font into its four entries; a value out of range (a size
// typed beyond the bounds, a face without a name) stores the entry's
// default instead, so the entries always hold what the windows show.
void StoreFontSettings(PrefTable& prefs, ProgramFont font, const FontSettings& settings);

// The stored weight code nearest to a numeric font weight (100 to 900).
int FontWeightCode(int numericWeight);
