#include "gui/FontFromSettings.h"

wxFont FontFromSettings(const FontSettings& settings) {
    wxFont font = *wxNORMAL_FONT;
    font.SetFaceName(settings.face);
    font.SetPointSize(settings.pointSize);
    font.SetNumericWeight(wxFont::ConvertFromLegacyWeightIfNecessary(settings.weight));
    font.SetStyle(static_cast<wxFontStyle>(settings.style));
    return font;
}

FontSettings SettingsFromFont(const wxFont& font) {
    FontSettings settings;
    settings.face = font.GetFaceName();
    settings.pointSize = font.GetPointSize();
    settings.weight = FontWeightCode(font.GetNumericWeight());
    settings.style = font.GetStyle();
    return settings;
}
