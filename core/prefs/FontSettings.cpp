#include "core/prefs/FontSettings.h"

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

FontSettings ReadFontSettings(const PrefTable& prefs, ProgramFont font) {
    const FontEntries entries = EntriesOf(font);
    const auto current = [&](PrefIndex i) -> const PrefData& { return prefs.data[i].dataCurrent; };
    const auto fallback = [&](PrefIndex i) -> const PrefData& { return prefs.data[i].dataDefault; };
    const auto checkedLong = [&](PrefIndex i, bool (*valid)(int32_t)) {
        return valid(current(i).lVal) ? current(i).lVal : fallback(i).lVal;
    };

    FontSettings settings;
    const wxString& face = current(entries.name).sVal;
    settings.face = face.Strip(wxString::both).empty() ? fallback(entries.name).sVal : face;
    settings.pointSize = checkedLong(entries.size, IsPointSize);
    settings.weight = checkedLong(entries.weight, IsWeightCode);
    settings.style = checkedLong(entries.style, IsStyleCode);
    return settings;
}

void StoreFontSettings(PrefTable& prefs, ProgramFont font, const FontSettings& settings) {
    const FontEntries entries = EntriesOf(font);
    const auto store = [&](PrefIndex i, int32_t value, bool (*valid)(int32_t)) {
        prefs.Long(i) = valid(value) ? value : prefs.data[i].dataDefault.lVal;
    };
    prefs.String(entries.name) =
        settings.face.Strip(wxString::both).empty() ? prefs.data[entries.name].dataDefault.sVal : settings.face;
    store(entries.size, settings.pointSize, IsPointSize);
    store(entries.weight, settings.weight, IsWeightCode);
    store(entries.style, settings.style, IsStyleCode);
}

int FontWeightCode(int numericWeight) {
    // Light and thinner read as light, semi-bold and heavier as bold.
    if (numericWeight <= 300)
        return FONT_WEIGHT_LIGHT;
    if (numericWeight >= 600)
        return FONT_WEIGHT_BOLD;
    return FONT_WEIGHT_NORMAL;
}
