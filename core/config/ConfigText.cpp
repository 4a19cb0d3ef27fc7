#include "core/config/ConfigText.h"

#include "core/text/TextBytes.h"

#include <algorithm>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr wchar_t kByteOrderMark = 0xFEFF;

// A lone surrogate, a NUL or a last odd byte becomes U+FFFD: everything
// around it is kept.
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
        const bool surrogateOrNul = (first >= 0xD800 && first <= 0xDFFF) || first == 0;
        text.push_back(surrogateOrNul ? kReplacement : static_cast<wchar_t>(first));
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
    } else {
        const bool bom = StartsWith(bytes, "\xEF\xBB\xBF");
        result.plainUtf8 = !bom;
        const size_t start = bom ? 3 : 0;
        result.text = TextFromUtf8Bytes(bytes.data() + start, bytes.size() - start, &result.plainUtf8);
    }
    // An editor that puts its byte-order mark before the one a file has
    // leaves a second one behind it. Taken as text it would begin the first
    // key's name, and the next save, written as UTF-8, would turn it into a
    // byte-order mark again: the key would have another name after it.
    const size_t marks = std::min(result.text.find_first_not_of(wxUniChar(kByteOrderMark)), result.text.length());
    if (marks > 0) {
        result.text.erase(0, marks);
        result.plainUtf8 = false;
    }
    return result;
}
