/*
 * Checks how ReadStoredFont turns the stored entries of a font into usable values. One table is
 * rewritten in steps: valid values pass unchanged, then unusable ones give the defaults, then the
 * limits of size and weight are tried.
 */
#include "core/prefs/StoredFont.h"

#include <gtest/gtest.h>

TEST(StoredFont, ValuesNoFontCanTakeGiveTheDefaults) {
    PrefTable prefs;
    prefs.ResetToDefaults();
    prefs.String(IE_FONT_WHOIS_NAME) = "DejaVu Sans Mono";
    prefs.Long(IE_FONT_WHOIS_SIZE) = 11;
    prefs.Long(IE_FONT_WHOIS_WEIGHT) = 92;
    prefs.Long(IE_FONT_WHOIS_STYLE) = 93;
    StoredFont font = ReadStoredFont(prefs, kWhoisFontPrefs);
    EXPECT_EQ(font.face, "DejaVu Sans Mono");
    EXPECT_EQ(font.pointSize, 11);
    EXPECT_EQ(font.weight, 92);
    EXPECT_EQ(font.style, 93);

    prefs.String(IE_FONT_WHOIS_NAME) = "";
    prefs.Long(IE_FONT_WHOIS_SIZE) = 0;
    prefs.Long(IE_FONT_WHOIS_WEIGHT) = 5000;
    prefs.Long(IE_FONT_WHOIS_STYLE) = 91;
    font = ReadStoredFont(prefs, kWhoisFontPrefs);
    EXPECT_EQ(font.face, "Courier New");
    EXPECT_EQ(font.pointSize, 8);
    EXPECT_EQ(font.weight, 90);
    EXPECT_EQ(font.style, 90);

    prefs.Long(IE_FONT_WHOIS_SIZE) = 97;
    // Kept as it is, unlike the 5000 above, which gave 90.
    prefs.Long(IE_FONT_WHOIS_WEIGHT) = 700;
    EXPECT_EQ(ReadStoredFont(prefs, kWhoisFontPrefs).pointSize, 8);
    EXPECT_EQ(ReadStoredFont(prefs, kWhoisFontPrefs).weight, 700);
}
