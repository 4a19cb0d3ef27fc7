#include "core/whois/AnswerRange.h"

#include <wx/tokenzr.h>

namespace {

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c; }

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; }

std::wstring_view SkipBlanks(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The rest of text after start, compared without regard to ASCII case; nothing when text does not start so.
std::optional<std::wstring_view> After(std::wstring_view text, std::wstring_view start) {
    if (text.size() < start.size())
        return std::nullopt;
    for (size_t i = 0; i < start.size(); ++i)
        if (FoldAscii(text[i]) != FoldAscii(start[i]))
            return std::nullopt;
    return text.substr(start.size());
}

// "label:" or "label   :" at the line's start: the value after the colon.
std::optional<std::wstring_view> FieldValue(std::wstring_view line, std::wstring_view label) {
    const std::optional<std::wstring_view> rest = After(line, label);
    if (!rest)
        return std::nullopt;
    const std::wstring_view colon = SkipBlanks(*rest);
    if (colon.empty() || colon.front() != L':')
        return std::nullopt;
    return colon.substr(1);
}

// JPNIC's "a. [Network Number]    198.51.100.128/26".
std::optional<std::wstring_view> BracketedValue(std::wstring_view line) {
    if (line.size() > 2 && line[0] >= L'a' && line[0] <= L'z' && line[1] == L'.')
        line = SkipBlanks(line.substr(2));
    for (const std::wstring_view label : {std::wstring_view(L"[Network Number]"),
                                          std::wstring_view(L"[\u30CD\u30C3\u30C8\u30EF\u30FC\u30AF\u756A\u53F7]")})
        if (const std::optional<std::wstring_view> rest = After(line, label))  // ネットワーク番号
            return rest;
    return std::nullopt;
}

// The value of a line that gives a network's range.
std::optional<std::wstring_view> RangeValue(std::wstring_view line) {
    line = SkipBlanks(line);
    static const std::wstring_view kLabels[] = {
        L"inetnum", L"inet6num", L"NetRange", L"CIDR", L"network:IP-Network", L"network:IP-Network-Block",
        L"IPv4 Address", L"IPv6 Address",
        L"IPv4\uC8FC\uC18C", L"IPv6\uC8FC\uC18C",  // IPv4주소: KRNIC's Korean half
    };
    for (const std::wstring_view label : kLabels)
        if (const std::optional<std::wstring_view> value = FieldValue(line, label))
            return value;
    return BracketedValue(line);
}

}  // namespace

bool IsNetworkSized(const NetworkRange& range) {
    const auto widest = range.first.IsV4() ? ParseNetworkRange("0.0.0.0/8") : ParseNetworkRange("::/12");
    return !widest->IsNarrowerThan(range);
}

std::optional<NetworkRange> ReadAnswerRange(std::wstring_view text, const IpAddress& address) {
    std::optional<NetworkRange> narrowest;
    while (!text.empty()) {
        const size_t end = std::min(text.find(L'\n'), text.size());
        const std::wstring_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::optional<std::wstring_view> value = RangeValue(line);
        if (!value)
            continue;
        // KRNIC writes the block's length after the range: "... (/20)".
        wxString written(value->data(), value->size());
        written = written.BeforeFirst('(');
        wxStringTokenizer blocks(written, ",");
        while (blocks.HasMoreTokens()) {
            const std::optional<NetworkRange> range = ParseNetworkRange(blocks.GetNextToken());
            if (range && range->Contains(address) && IsNetworkSized(*range) &&
                (!narrowest || range->IsNarrowerThan(*narrowest)))
                narrowest = range;
        }
    }
    return narrowest;
}
