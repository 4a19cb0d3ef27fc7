// The two fonts' stored values as the windows get them: numbers the toolkit
// does not know fall back to the defaults one field at a time.
#include "core/prefs/FontSettings.h"

#include <gtest/gtest.h>

// The rows show which values are kept: sizes from 4 to 96, weights 90, 91 and 92, and styles 90,
// 93 and 94. A field outside its set falls back alone. For example size 10, weight 700, style 93
// reads as 10, 90, 93: the weight is replaced and the other two stay.
TEST(FontSettings, OutOfRangeFieldsFallBackToTheirDefaults) {
    const struct {
        const char* what;
        const char* face;
        // As wide as a stored number, so that the row with absurd numbers can hold both ends of
        // the 32-bit range.
        int32_t size, weight, style;
        const char* wantFace;
        int wantSize, wantWeight, wantStyle;
    } cases[] = {
        {"defaults", "Courier New", 8, 90, 90, "Courier New", 8, 90, 90},
        {"every valid code kept", "DejaVu Sans Mono", 12, 92, 93, "DejaVu Sans Mono", 12, 92, 93},
        {"light and slanted", "Monospace", 10, 91, 94, "Monospace", 10, 91, 94},
        {"smallest and largest size", "Mono", 4, 90, 90, "Mono", 4, 90, 90},
        {"largest size", "Mono", 96, 90, 90, "Mono", 96, 90, 90},
        {"style and weight 0", "Mono", 10, 0, 0, "Mono", 10, 90, 90},
        {"modern weight numbers are not codes", "Mono", 10, 700, 93, "Mono", 10, 90, 93},
        {"style between the codes", "Mono", 10, 92, 91, "Mono", 10, 92, 90},
        {"size 0", "Mono", 0, 92, 90, "Mono", 8, 92, 90},
        {"size 3", "Mono", 3, 90, 90, "Mono", 8, 90, 90},
        {"size 97", "Mono", 97, 90, 90, "Mono", 8, 90, 90},
        {"negative size", "Mono", -12, 90, 90, "Mono", 8, 90, 90},
        {"absurd numbers", "Mono", 2147483647, -2147483647 - 1, 2147483647, "Mono", 8, 90, 90},
        {"empty face", "", 10, 90, 90, "Courier New", 10, 90, 90},
        {"blank face", "   ", 10, 90, 90, "Courier New", 10, 90, 90},
    };
    // Every row above runs for both fonts, 15 rows by 2 fonts. The entries of a font are listed by
    // hand, so a reader that mixes up two indexes fails.
    const struct {
        ProgramFont font;
        PrefIndex name, size, weight, style;
    } fonts[] = {
        {ProgramFont::Message, IE_FONT_VANTREL_NAME, IE_FONT_VANTREL_SIZE, IE_FONT_VANTREL_WEIGHT,
         IE_FONT_VANTREL_STYLE},
        {ProgramFont::WhoIs, IE_FONT_WHOIS_NAME, IE_FONT_WHOIS_SIZE, IE_FONT_WHOIS_WEIGHT, IE_FONT_WHOIS_STYLE},
    };
    for (const auto& f : fonts) {
        for (const auto& c : cases) {
            SCOPED_TRACE(wxString::Format("%s, font %d", c.what, static_cast<int>(f.font)).utf8_string());
            // A new table for each combination, so no value from an earlier row can stand in for
            // one that was not read.
            PrefTable prefs;
            prefs.ResetToDefaults();
            prefs.String(f.name) = c.face;
            prefs.Long(f.size) = c.size;
            prefs.Long(f.weight) = c.weight;
            prefs.Long(f.style) = c.style;
            // The table holds the raw numbers; the falling back happens in this call.
            const FontSettings settings = ReadFontSettings(prefs, f.font);
            EXPECT_EQ(settings.face, c.wantFace);
            EXPECT_EQ(settings.pointSize, c.wantSize);
            EXPECT_EQ(settings.weight, c.wantWeight);
            EXPECT_EQ(settings.style, c.wantStyle);
        }
    }
}

// The two fonts get different faces and sizes, and the bold weight goes to one of them, so a value
// read from the wrong font's entry shows up.
TEST(FontSettings, EachFontReadsOnlyItsOwnEntries) {
    PrefTable prefs;
    prefs.ResetToDefaults();
    prefs.String(IE_FONT_VANTREL_NAME) = "Message Face";
    prefs.Long(IE_FONT_VANTREL_SIZE) = 11;
    prefs.String(IE_FONT_WHOIS_NAME) = "WhoIs Face";
    prefs.Long(IE_FONT_WHOIS_SIZE) = 14;
    prefs.Long(IE_FONT_WHOIS_WEIGHT) = FONT_WEIGHT_BOLD;
    const FontSettings message = ReadFontSettings(prefs, ProgramFont::Message);
    const FontSettings whois = ReadFontSettings(prefs, ProgramFont::WhoIs);
    EXPECT_EQ(message.face, "Message Face");
    EXPECT_EQ(message.pointSize, 11);
    // The message weight was never set and must stay at the default, although the other font is
    // bold.
    EXPECT_EQ(message.weight, FONT_WEIGHT_NORMAL);
    EXPECT_EQ(whois.face, "WhoIs Face");
    EXPECT_EQ(whois.pointSize, 14);
    EXPECT_EQ(whois.weight, FONT_WEIGHT_BOLD);
}

// Stores a choice and reads it back. A size of 400 comes back as 8 while the bold weight 92 beside
// it is kept; weight 700 and style 2 both become 90.
TEST(FontSettings, AChosenFontIsStoredWithDefaultsForValuesOutOfRange) {
    const struct {
        const char* what;
        FontSettings chosen;
        FontSettings stored;
    } cases[] = {
        {"bold italic 12", {"Courier New", 12, 92, 93}, {"Courier New", 12, 92, 93}},
        {"light slanted", {"DejaVu Sans", 4, 91, 94}, {"DejaVu Sans", 4, 91, 94}},
        {"size typed far too large", {"Mono", 400, 92, 90}, {"Mono", 8, 92, 90}},
        {"size 0", {"Mono", 0, 90, 93}, {"Mono", 8, 90, 93}},
        {"unknown weight and style", {"Mono", 10, 700, 2}, {"Mono", 10, 90, 90}},
        {"no face", {"", 10, 90, 90}, {"Courier New", 10, 90, 90}},
    };
    for (ProgramFont font : {ProgramFont::Message, ProgramFont::WhoIs}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(wxString::Format("%s, font %d", c.what, static_cast<int>(font)).utf8_string());
            PrefTable prefs;
            prefs.ResetToDefaults();
            // Only the table links the two calls, so this also checks that storing and reading use
            // the same entries for a font.
            StoreFontSettings(prefs, font, c.chosen);
            const FontSettings stored = ReadFontSettings(prefs, font);
            EXPECT_EQ(stored.face, c.stored.face);
            EXPECT_EQ(stored.pointSize, c.stored.pointSize);
            EXPECT_EQ(stored.weight, c.stored.weight);
            EXPECT_EQ(stored.style, c.stored.style);
            // What is stored is what the window shows: reading changes nothing.
            const PrefIndex size = font == ProgramFont::Message ? IE_FONT_VANTREL_SIZE : IE_FONT_WHOIS_SIZE;
            // Looks at the raw entry, because ReadFontSettings would itself turn a stored 400 into
            // 8 and hide that it had been stored unchanged.
            EXPECT_EQ(prefs.Long(size), c.stored.pointSize);
        }
    }
}

// Numeric weights up to 300 map to light, 400 and 500 to normal, and 600 upwards to bold in these
// rows. The conversion has to come before storing: FontWeightCode(700) gives 92, whereas a raw 700
// handed to StoreFontSettings ends as 90.
TEST(FontSettings, NumericWeightsMapToTheNearestStoredCode) {
    const struct {
        int numeric;
        int code;
    } cases[] = {{100, 91}, {300, 91}, {400, 90}, {500, 90}, {600, 92}, {700, 92}, {900, 92}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numeric);
        EXPECT_EQ(FontWeightCode(c.numeric), c.code);
    }
}
