#include "core/config/ConfigText.h"

#include "core/text/TextBytes.h"

#include <string>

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

// Byte-order marks at the starts of lines go: an editor that puts its mark
// before the one a file has leaves a second one at the start, and files put
// together leave theirs at the starts of lines. Taken as text, a mark would
// begin a key's name, or hide a group's header so that its entries fell to
// the group above; and a save would turn a first one into a byte-order mark
// again, so that the key had another name after it. True when any went.
bool DropMarksAtLineStarts(wxString& text) {
    std::wstring kept;
    kept.reserve(text.length());
    bool lineStart = true;
    for (const wxUniChar u : text) {
        const auto c = static_cast<wchar_t>(u.GetValue());
        if (lineStart && c == kByteOrderMark)
            continue;
        lineStart = c == L'\n' || c == L'\r';
        kept += c;
    }
    if (kept.size() == text.length())
        return false;
    text = kept;
    return true;
}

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
    if (DropMarksAtLineStarts(result.text))
        result.plainUtf8 = false;
    return result;
}
