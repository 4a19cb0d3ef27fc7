// Clipboard bytes as text: UTF-8 with stray 8-bit bytes.
#include "core/text/TextBytes.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextBytes, Utf8KeepsEveryByteThatIsNotPartOfAValidSequence) {
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"", L""},
        {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x93\xa7", L"Gr\u00fc\u00dfe \u20ac \U0001F4E7"},
        // Latin-1 mail body pasted unchanged; mixed with real UTF-8.
        {"Gr\xfc\xdf" "e", L"Gr\u00fc\u00dfe"},
        {"\xe2\x82\xac and \xe9t\xe9", L"\u20ac and \u00e9t\u00e9"},
        // Cut sequences, overlong forms, surrogates and values past U+10FFFF.
        {"\xe2\x82", L"\u00e2\u0082"},
        {"\xc0\xaf", L"\u00c0\u00af"},
        {"\xed\xa0\x80", L"\u00ed\u00a0\u0080"},
        {"\xf4\x90\x80\x80", L"\u00f4\u0090\u0080\u0080"},
        {"\xe2\x82\xac\xe2", L"\u20ac\u00e2"},
        // A NUL would end the text wherever it goes; what follows it stays.
        {std::string("a\0b\xfc", 4), L"a\ufffdb\u00fc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(TextFromUtf8Bytes(c.bytes.data(), c.bytes.size()), wxString(c.text));
    }
}

TEST(TextBytes, Latin1TakesEveryByteButANul) {
    const std::string bytes("Gr\xfc\0\xdf" "e", 6);
    EXPECT_EQ(TextFromLatin1Bytes(bytes.data(), bytes.size()), wxString(L"Gr\u00fc\ufffd\u00dfe"));
}
