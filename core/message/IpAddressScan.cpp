#include "core/message/IpAddressScan.h"

#include "core/net/IpAddress.h"

#include <algorithm>

namespace {

// "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255" is the longest text of
// an address; a longer run of address characters is something else.
constexpr size_t kLongestAddress = 45;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsHex(wchar_t c) { return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
bool IsAddressCharacter(wchar_t c) { return IsHex(c) || c == L':' || c == L'.'; }
bool IsWordCharacter(wchar_t c) {
    return IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_';
}
bool IsChar(std::wstring_view text, size_t i, wchar_t c) { return i < text.size() && text[i] == c; }

// One byte of the dotted quad: 1 or 2 digits, or 3 digits up to 255
// (leading zeros allowed). Returns the end, or 0.
size_t OctetEnd(std::wstring_view text, size_t i) {
    size_t digits = 0;
    while (i + digits < text.size() && IsDigit(text[i + digits]))
        ++digits;
    if (digits < 1 || digits > 3)
        return 0;
    if (digits == 3) {
        const int value = (text[i] - L'0') * 100 + (text[i + 1] - L'0') * 10 + (text[i + 2] - L'0');
        if (value > 255)
            return 0;
    }
    return i + digits;
}

size_t DottedQuadEnd(std::wstring_view text, size_t i) {
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (!IsChar(text, i, L'.'))
                return 0;
            ++i;
        }
        i = OctetEnd(text, i);
        if (i == 0)
            return 0;
    }
    return i;
}

size_t RunEnd(std::wstring_view text, size_t i) {
    while (i < text.size() && IsAddressCharacter(text[i]))
        ++i;
    return i;
}

std::optional<IpAddress> AddressOf(std::wstring_view text) {
    if (text.empty() || text.size() > kLongestAddress)
        return std::nullopt;
    return ParseIpAddress(wxString(text.data(), text.size()), Ipv4Forms::DottedQuad);
}

bool IsIpv6Text(std::wstring_view text) {
    return text.find(L':') != std::wstring_view::npos && AddressOf(text).has_value();
}

// What a sentence puts after an address: "at 2001:db8::1." or "2001:db8::1:".
std::wstring_view WithoutTrailingPunctuation(std::wstring_view run) {
    while (!run.empty() && run.back() == L'.')
        run.remove_suffix(1);
    if (run.size() >= 2 && run.back() == L':' && run[run.size() - 2] != L':')
        run.remove_suffix(1);
    return run;
}

// An IPv6 address standing alone must not be some other thing written
// with colons: a time, "A::B".
bool LooksLikeIpv6(std::wstring_view text) {
    const size_t colons = static_cast<size_t>(std::count(text.begin(), text.end(), L':'));
    if (colons < 2)
        return false;
    if (colons < 3) {
        if (text.find(L"::") == std::wstring_view::npos)
            return false;
        size_t longestGroup = 0;
        for (size_t i = 0, group = 0; i < text.size(); ++i) {
            group = IsHex(text[i]) ? group + 1 : 0;
            longestGroup = std::max(longestGroup, group);
        }
        if (longestGroup < 2)
            return false;
    }
    return IsIpv6Text(text);
}

bool StartsWithTag(std::wstring_view text, size_t i) {
    static constexpr std::wstring_view kTag = L"ipv6:";
    if (i + kTag.size() > text.size())
        return false;
    for (size_t k = 0; k < kTag.size(); ++k) {
        wchar_t c = text[i + k];
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != kTag[k])
            return false;
    }
    return true;
}

// "([a.b.c.d])", "[a.b.c.d]", "(a.b.c.d)", "[IPv6:...]", "[...]" or
// "(...)" at i: its end, or 0.
size_t BracketedEnd(std::wstring_view text, size_t i) {
    if (IsChar(text, i, L'(') && IsChar(text, i + 1, L'[')) {
        const size_t quad = DottedQuadEnd(text, i + 2);
        if (quad && IsChar(text, quad, L']') && IsChar(text, quad + 1, L')'))
            return quad + 2;
    }
    const wchar_t close = text[i] == L'(' ? L')' : L']';
    size_t inner = i + 1;
    const bool tagged = text[i] == L'[' && StartsWithTag(text, inner);
    if (tagged)
        inner += 5;
    if (!tagged) {
        const size_t quad = DottedQuadEnd(text, inner);
        if (quad && IsChar(text, quad, close))
            return quad + 1;
    }
    const size_t end = std::min(RunEnd(text, inner), inner + kLongestAddress + 1);
    if (!IsChar(text, end, close) || !IsIpv6Text(text.substr(inner, end - inner)))
        return 0;
    return end + 1;
}

}  // namespace

std::optional<TextHit> FindIpAddress(std::wstring_view text, size_t from) {
    for (size_t i = from; i < text.size();) {
        const wchar_t c = text[i];
        if (c == L'(' || c == L'[') {
            if (const size_t end = BracketedEnd(text, i))
                return TextHit{i, end - i};
            ++i;
            continue;
        }
        if (!IsAddressCharacter(c)) {
            ++i;
            continue;
        }
        // A run of address characters is looked at once, from its start.
        const size_t runEnd = RunEnd(text, i);
        const bool standsApart = i == from || !IsWordCharacter(text[i - 1]);
        if (standsApart && runEnd - i <= kLongestAddress + 1) {
            const std::wstring_view address = WithoutTrailingPunctuation(text.substr(i, runEnd - i));
            const size_t after = i + address.size();
            if ((after == text.size() || !IsWordCharacter(text[after])) && LooksLikeIpv6(address))
                return TextHit{i, address.size()};
        }
        i = runEnd;
    }
    return std::nullopt;
}

std::optional<TextHit> IpAddressAround(std::wstring_view text, size_t pos) {
    if (pos >= text.size() || !IsAddressCharacter(text[pos]))
        return std::nullopt;
    size_t start = pos;
    while (start > 0 && IsAddressCharacter(text[start - 1]) && pos - start <= kLongestAddress)
        --start;
    // The run is measured from its start, not from the click, so that a
    // click anywhere on a run too long for an address finds none.
    const size_t end = std::min(RunEnd(text, pos), start + kLongestAddress + 1);
    if ((start > 0 && IsAddressCharacter(text[start - 1])) || IsChar(text, end, L':') || IsChar(text, end, L'.') ||
        (end < text.size() && IsHex(text[end])))
        return std::nullopt;  // too long a run for an address
    // The "6:" of an "IPv6:" tag is no part of the address.
    if (start >= 3 && StartsWithTag(text, start - 3))
        start += 2;
    else if (start > 0 && IsWordCharacter(text[start - 1]))
        return std::nullopt;
    const std::wstring_view address = WithoutTrailingPunctuation(text.substr(start, end - start));
    const size_t after = start + address.size();
    if ((after < text.size() && IsWordCharacter(text[after])) || !AddressOf(address))
        return std::nullopt;
    return TextHit{start, address.size()};
}

std::vector<TextHit> IpAddressesWithin(std::wstring_view text, size_t from, size_t to) {
    std::vector<TextHit> found;
    to = std::min(to, text.size());
    for (size_t i = from; i < to;) {
        if (!IsAddressCharacter(text[i])) {
            ++i;
            continue;
        }
        if (const std::optional<TextHit> address = IpAddressAround(text, i))
            if (address->pos >= from && address->End() <= to)
                found.push_back(*address);
        i = RunEnd(text, i);
    }
    return found;
}
