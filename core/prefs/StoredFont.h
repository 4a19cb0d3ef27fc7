// A font as the preferences keep it: face name, point size and the
// toolkit's weight and style codes, in four entries of one group
// (FONT_WHOIS/Name, Size, Weight, Style). Values a hand-edited file may
// hold that no font can take are replaced by the entry's default.
#pragma once

#include "core/prefs/Preferences.h"

struct FontPrefs {
    PrefIndex name;
    PrefIndex size;
    PrefIndex weight;
    PrefIndex style;
};
inline constexpr FontPrefs kWhoisFontPrefs{IE_FONT_WHOIS_NAME, IE_FONT_WHOIS_SIZE, IE_FONT_WHOIS_WEIGHT,
                                           IE_FONT_WHOIS_STYLE};

struct StoredFont {
    wxString face;
    int pointSize = 8;
    int weight = 90;  // legacy codes 90 normal, 91 light, 92 bold, or 1 to 1000
    int style = 90;   // 90 upright, 93 italic, 94 slanted
};

// Point sizes a font is given at most and at least.
constexpr int kMinFontPoints = 4;
constexpr int kMaxFontPoints = 96;

StoredFont ReadStoredFont(const PrefTable& prefs, const FontPrefs& font);
