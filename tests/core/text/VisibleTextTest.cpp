#include "core/text/VisibleText.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleText, ShowsHiddenCharactersByNumberAndCutsLongText) {
    const struct {
        wxString text;
        size_t maxChars;
        const char* shown;
    } cases[] = {
        {"abuse@example.net", 80, "abuse@example.net"},
        {wxString::FromUTF8("abuse@ten.\u202Egro.elpmaxe"), 80, "abuse@ten.<U+202E>gro.elpmaxe"},
        {wxString::FromUTF8("a\u200Bb\uFEFFc\u00ADd"), 80, "a<U+200B>b<U+FEFF>c<U+00AD>d"},
        {wxString("a\tb\x7f", 4) + wxUniChar(0) + wxString::FromUTF8("\u0085\u2029"), 80,
         "a<U+0009>b<U+007F><U+0000><U+0085><U+2029>"},
        {wxString::FromUTF8("Grüße, 日本"), 80, "Grüße, 日本"},  // letters of any script stay
        {wxString('x', 10000), 5, "xxxxx..."},
        {"exactly", 7, "exactly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(VisibleText(c.text, c.maxChars), wxString::FromUTF8(c.shown));
    }
    EXPECT_EQ(FirstHiddenCharacter("plain"), std::nullopt);
    EXPECT_EQ(FirstHiddenCharacter(wxString::FromUTF8("a\u202Eb\u200B")), wxUniChar(0x202E));
}

}  // namespace
