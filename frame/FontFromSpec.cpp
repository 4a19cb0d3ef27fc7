/*
 * Translates between the preferences' font description and the toolkit's font, in both directions.
 */
#include "frame/FontFromSpec.h"

wxFont FontFromSpec(const FontSpec& spec) {
    // A copy: the shared normal font stays unchanged and supplies whatever the spec does not set.
    wxFont font = *wxNORMAL_FONT;
    font.SetFaceName(spec.face);
    font.SetPointSize(spec.pointSize);
    font.SetNumericWeight(wxFont::ConvertFromLegacyWeightIfNecessary(spec.weight));
    font.SetStyle(static_cast<wxFontStyle>(spec.style));
    return font;
}

FontSpec SpecFromFont(const wxFont& font) {
    FontSpec spec;
    spec.face = font.GetFaceName();
    spec.pointSize = font.GetPointSize();
    spec.weight = FontWeightCode(font.GetNumericWeight());
    spec.style = font.GetStyle();
    return spec;
}
