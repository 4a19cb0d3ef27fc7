#include "frame/FontFromSpec.h"

wxFont FontFromSpec(const FontSpec& spec) {
    wxFont font = *wxNORMAL_FONT;
    font.SetFaceName(spec.face);
    font.SetPointSize(spec.pointSize);
    font.SetNumericWeight(wxFont::ConvertFromLegacyWeightIfNecessary(spec.weight));
    font.SetStyle(static_cast<wxFontStyle>(spec.style));
    return font;
}
