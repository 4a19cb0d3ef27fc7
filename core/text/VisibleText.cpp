#include "core/text/VisibleText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

struct Range {
    uint32_t first;
    uint32_t last;
};

// Unicode's format characters (Cf), and the line and paragraph separators.
const Range kFormatRanges[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

}  // namespace

bool IsControlOrFormat(wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return true;
    const auto after = std::upper_bound(std::begin(kFormatRanges), std::end(kFormatRanges), code,
                                        [](uint32_t value, const Range& range) { return value < range.first; });
    return after != std::begin(kFormatRanges) && code <= std::prev(after)->last;
}

void AppendVisible(std::wstring& out, wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    if (c == L'\t' || c == L'\n' || !IsControlOrFormat(c))
        out += c;
    else if (code < 0x20)
        out += static_cast<wchar_t>(0x2400 + code);
    else if (code == 0x7F)
        out += L'\u2421';
    else
        out += wxString::Format("<U+%04X>", code).ToStdWstring();
}

wxString VisibleText(const wxString& text) {
    std::wstring out;
    out.reserve(text.length());
    for (const wxUniChar c : text)
        AppendVisible(out, static_cast<wchar_t>(c.GetValue()));
    return wxString(out);
}
