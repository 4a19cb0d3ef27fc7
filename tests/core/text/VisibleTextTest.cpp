#include "core/text/VisibleText.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleText, ShowsControlAndFormatCharactersAndNothingElse) {
    const struct {
        wchar_t c;
        bool hidden;  // a control or format character
    } cases[] = {
        {L'\0', true},      {L'\x1F', true},    {L' ', false},      {L'~', false},      {L'\x7F', true},
        {L'\x80', true},    {L'\x9F', true},    {L'\xA0', false},   {L'\xAC', false},   {L'\xAD', true},
        {L'\u200A', false}, {L'\u200B', true},  {L'\u200F', true},  {L'\u2010', false}, {L'\u2028', true},
        {L'\u202E', true},  {L'\u202F', false}, {L'\u2065', false}, {L'\u2066', true},  {L'\u2069', true},
        {L'\u2070', false}, {L'\uFEFF', true},  {L'\uFFFD', false}, {L'\U000E0041', true},
        {L'\U0001F600', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHiddenCharacter(c.c), c.hidden) << std::hex << static_cast<uint32_t>(c.c);
    EXPECT_EQ(VisibleText(L"a\tb\n\u202Ec\x01\x7F"), wxString(L"a\tb\n<U+202E>c\u2401\u2421"));
}

TEST(QuotedText, ShowsHiddenCharactersByNumberAndCutsLongText) {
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
        EXPECT_EQ(QuotedText(c.text, c.maxChars), wxString::FromUTF8(c.shown));
    }
    EXPECT_EQ(FirstHiddenCharacter("plain"), std::nullopt);
    EXPECT_EQ(FirstHiddenCharacter(wxString::FromUTF8("a\u202Eb\u200B")), wxUniChar(0x202E));
}

}  // namespace
