#include "core/prefs/StoredFont.h"

namespace {

// The legacy codes 90, 91 and 92 lie inside the numeric range.
bool IsWeight(int value) { return value >= 1 && value <= 1000; }
bool IsStyle(int value) { return value == 90 || value == 93 || value == 94; }
bool IsPointSize(int value) { return value >= kMinFontPoints && value <= kMaxFontPoints; }

int Checked(const PrefTable& prefs, PrefIndex entry, bool (*valid)(int)) {
    const int value = prefs.Long(entry);
    return valid(value) ? value : prefs.data[entry].dataDefault.lVal;
}

}  // namespace

StoredFont ReadStoredFont(const PrefTable& prefs, const FontPrefs& font) {
    StoredFont stored;
    stored.face = prefs.String(font.name).empty() ? prefs.data[font.name].dataDefault.sVal : prefs.String(font.name);
    stored.pointSize = Checked(prefs, font.size, IsPointSize);
    stored.weight = Checked(prefs, font.weight, IsWeight);
    stored.style = Checked(prefs, font.style, IsStyle);
    return stored;
}
