#include "core/config/ConfigText.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at bytes[i] and its code point;
// 0 when the bytes there do not form one (overlong forms, surrogates and
// values past U+10FFFF included).
size_t Utf8SequenceAt(const std::string& bytes, size_t i, char32_t* code) {
    const auto byte = [&bytes](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > bytes.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    char32_t value = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(i + k)))
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    *code = value;
    return length;
}

std::wstring DecodeUtf8OrLatin1(const std::string& bytes, size_t start, bool* plain) {
    std::wstring text;
    text.reserve(bytes.size() - start);
    for (size_t i = start; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        char32_t code = 0;
        size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else if ((length = Utf8SequenceAt(bytes, i, &code)) == 0) {
            code = lead;  // its Latin-1 character
            length = 1;
            *plain = false;
        }
        text.push_back(static_cast<wchar_t>(code));
        i += length;
    }
    return text;
}

// A lone surrogate or a last odd byte becomes U+FFFD: everything around it
// is kept.
std::wstring DecodeUtf16(const std::string& bytes, bool bigEndian) {
    const auto unit = [&bytes, bigEndian](size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    std::wstring text;
    text.reserve(bytes.size() / 2);
    size_t i = 2;  // after the byte-order mark
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t first = unit(i);
        if (first >= 0xD800 && first <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t second = unit(i + 2);
            if (second >= 0xDC00 && second <= 0xDFFF) {
                text.push_back(static_cast<wchar_t>(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00)));
                i += 2;
                continue;
            }
        }
        text.push_back(first >= 0xD800 && first <= 0xDFFF ? kReplacement : static_cast<wchar_t>(first));
    }
    if (i < bytes.size())
        text.push_back(kReplacement);
    return text;
}

bool StartsWith(const std::string& bytes, const char* prefix) { return bytes.rfind(prefix, 0) == 0; }

}  // namespace

ConfigText DecodeConfigBytes(const std::string& bytes) {
    ConfigText result;
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        result.text = DecodeUtf16(bytes, bytes[0] == '\xFE');
        result.plainUtf8 = false;
        return result;
    }
    const bool bom = StartsWith(bytes, "\xEF\xBB\xBF");
    result.plainUtf8 = !bom;
    result.text = DecodeUtf8OrLatin1(bytes, bom ? 3 : 0, &result.plainUtf8);
    return result;
}
