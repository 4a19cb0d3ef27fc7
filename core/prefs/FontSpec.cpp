#include "core/prefs/FontSpec.h"

namespace {

struct FontEntries {
    PrefIndex name, size, weight, style;
};

FontEntries EntriesOf(ProgramFont font) {
    if (font == ProgramFont::WhoIs)
        return {IE_FONT_WHOIS_NAME, IE_FONT_WHOIS_SIZE, IE_FONT_WHOIS_WEIGHT, IE_FONT_WHOIS_STYLE};
    return {IE_FONT_VANTREL_NAME, IE_FONT_VANTREL_SIZE, IE_FONT_VANTREL_WEIGHT, IE_FONT_VANTREL_STYLE};
}

bool IsWeightCode(int32_t value) {
    return value == FONT_WEIGHT_NORMAL || value == FONT_WEIGHT_LIGHT || value == FONT_WEIGHT_BOLD;
}

bool IsStyleCode(int32_t value) {
    return value == FONT_STYLE_NORMAL || value == FONT_STYLE_ITALIC || value == FONT_STYLE_SLANT;
}

bool IsPointSize(int32_t value) { return value >= kMinFontPointSize && value <= kMaxFontPointSize; }

}  // namespace

FontSpec ReadFontSpec(const PrefTable& prefs, ProgramFont font) {
    const FontEntries entries = EntriesOf(font);
    const auto current = [&](PrefIndex i) -> const PrefData& { return prefs.data[i].dataCurrent; };
    const auto fallback = [&](PrefIndex i) -> const PrefData& { return prefs.data[i].dataDefault; };
    const auto checkedLong = [&](PrefIndex i, bool (*valid)(int32_t)) {
        return valid(current(i).lVal) ? current(i).lVal : fallback(i).lVal;
    };

    FontSpec spec;
    const wxString& face = current(entries.name).sVal;
    spec.face = face.Strip(wxString::both).empty() ? fallback(entries.name).sVal : face;
    spec.pointSize = checkedLong(entries.size, IsPointSize);
    spec.weight = checkedLong(entries.weight, IsWeightCode);
    spec.style = checkedLong(entries.style, IsStyleCode);
    return spec;
}

void StoreFontSpec(PrefTable& prefs, ProgramFont font, const FontSpec& spec) {
    const FontEntries entries = EntriesOf(font);
    const auto store = [&](PrefIndex i, int32_t value, bool (*valid)(int32_t)) {
        prefs.Long(i) = valid(value) ? value : prefs.data[i].dataDefault.lVal;
    };
    prefs.String(entries.name) =
        spec.face.Strip(wxString::both).empty() ? prefs.data[entries.name].dataDefault.sVal : spec.face;
    store(entries.size, spec.pointSize, IsPointSize);
    store(entries.weight, spec.weight, IsWeightCode);
    store(entries.style, spec.style, IsStyleCode);
}

int FontWeightCode(int numericWeight) {
    // Light and thinner read as light, semi-bold and heavier as bold.
    if (numericWeight <= 300)
        return FONT_WEIGHT_LIGHT;
    if (numericWeight >= 600)
        return FONT_WEIGHT_BOLD;
    return FONT_WEIGHT_NORMAL;
}
