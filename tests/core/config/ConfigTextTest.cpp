// The configuration file's bytes as text: UTF-8 whatever else is mixed in,
// byte-order marks, UTF-16 in both byte orders.
#include "core/config/ConfigText.h"

#include <gtest/gtest.h>

namespace {

// Names the encoding of a literal explicitly, so the result does not depend on the locale.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// Builds a file's bytes: the byte-order mark, then two bytes for each unit. U+20AC becomes 20 AC
// in big-endian order and AC 20 in little-endian.
std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

}  // namespace

// Each byte that is not part of a valid sequence becomes the one character of the same number, so
// E2 82 without its third byte gives U+00E2 U+0082, and the valid text around it is untouched. A
// byte-order mark is dropped at the start of a line only; the one after "z=3" stays as U+FEFF.
TEST(ConfigTextTest, Utf8WithOnlyTheInvalidBytesReadAsLatin1) {
    const struct {
        const char* name;
        std::string bytes;
        wxString text;
        // True when the bytes already were the UTF-8 form of the text. A skipped mark makes it
        // false even if all the rest is valid.
        bool plain;
    } cases[] = {
        {"ASCII", "[Subject/0]\nSubject=Hi\n", "[Subject/0]\nSubject=Hi\n", true},
        {"UTF-8", "Subject=Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80", U("Subject=Grüße € 😀"), true},
        {"a stray Latin-1 byte in a comment leaves the UTF-8 alone",
         "# caf\xE9\nSubject=\xE2\x82\xAC 5\n", U("# café\nSubject=€ 5\n"), false},
        {"a UTF-8 byte-order mark is skipped", "\xEF\xBB\xBFSubject=\xC3\xBC", U("Subject=ü"), false},
        {"a byte-order mark written twice is skipped whole", "\xEF\xBB\xBF\xEF\xBB\xBFPrefVersion=3",
         "PrefVersion=3", false},
        {"the marks of files put together are skipped at the starts of lines",
         "[A]\nx=1\n\xEF\xBB\xBF[B]\r\n\xEF\xBB\xBFy=2\r\xEF\xBB\xBFz=3\xEF\xBB\xBF", U("[A]\nx=1\n[B]\r\ny=2\rz=3\uFEFF"),
         false},
        {"a sequence cut short by the end", "x\xE2\x82", U("x\u00E2\u0082"), false},
        {"a sequence cut short by another character", "\xE2\x82x", U("\u00E2\u0082x"), false},
        {"an overlong form", "\xC0\xAF", U("\u00C0\u00AF"), false},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", U("\u00ED\u00A0\u0080"), false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U("\u00F4\u0090\u0080\u0080"), false},
        {"a lone continuation byte", "a\x80" "b", U("a\u0080b"), false},
        {"CR LF kept for the parser", "a=1\r\nb=2\r\n", "a=1\r\nb=2\r\n", true},
        {"empty", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigText decoded = DecodeConfigBytes(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.plainUtf8, c.plain);
    }
}

TEST(ConfigTextTest, Utf16WithAByteOrderMarkInEitherOrder) {
    const struct {
        const char* name;
        // Held as units and not as bytes, so one table serves both byte orders. A surrogate
        // without its partner is no character and must come out as U+FFFD, without swallowing the
        // "b" after it.
        std::u16string units;
        wxString text;
    } cases[] = {
        {"text with a surrogate pair", u"[Subject/0]\r\nSubject=Gr\u00FC\u00DFe \u20AC \U0001F600\r\n",
         U("[Subject/0]\r\nSubject=Grüße € 😀\r\n")},
        {"a lone high surrogate", std::u16string(u"a") + char16_t(0xD800) + u"b", U("a\uFFFDb")},
        {"a lone low surrogate at the end", std::u16string(u"a") + char16_t(0xDC00), U("a\uFFFD")},
        {"a byte-order mark written twice", u"\uFEFFPrefVersion=3", "PrefVersion=3"},
    };
    for (bool bigEndian : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? " (big-endian)" : " (little-endian)"));
            const ConfigText decoded = DecodeConfigBytes(Utf16(c.units, bigEndian));
            EXPECT_EQ(decoded.text, c.text);
            // UTF-16 input is never plain, whatever it contains, since its bytes differ from the
            // UTF-8 form.
            EXPECT_FALSE(decoded.plainUtf8);
        }
    }
    // A last odd byte is not lost silently.
    EXPECT_EQ(DecodeConfigBytes(Utf16(u"ab", false) + "c").text, U("ab\uFFFD"));
}
