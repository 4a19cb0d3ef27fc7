#include "core/whois/Ipv4Address.h"

#include <wx/intl.h>

#include <array>

namespace {

int DigitValue(wxUniChar c, int base) {
    if (!c.IsAscii())
        return -1;
    const char ch = static_cast<char>(c.GetValue());
    int value = -1;
    if (ch >= '0' && ch <= '9')
        value = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        value = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        value = ch - 'A' + 10;
    return value < base ? value : -1;
}

// One part: "0x1F", "017", "255", "0". Empty parts and stray characters are
// refused; values above 32 bits too.
std::optional<uint64_t> ParsePart(const wxString& part) {
    size_t i = 0;
    int base = 10;
    if (part.length() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        base = 16;
        i = 2;
    } else if (part.length() >= 2 && part[0] == '0') {
        base = 8;
        i = 1;
    }
    if (i >= part.length())
        return std::nullopt;
    uint64_t value = 0;
    for (; i < part.length(); ++i) {
        const int digit = DigitValue(part[i], base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return value;
}

struct RefusedRange {
    const char* from;
    const char* to;
    const char* text;
};

// In the order they are tested; the bounds go through the same parser.
const RefusedRange kRefusedRanges[] = {
    {"127.0.0.0", "127.255.255.255", wxTRANSLATE(" is part of the localhost/loopback address range")},
    {"10.0.0.0", "10.255.255.255", wxTRANSLATE(" is part of the private address range")},
    {"172.16.0.0", "172.31.255.255", wxTRANSLATE(" is part of the private address range")},
    {"192.168.0.0", "192.168.255.255", wxTRANSLATE(" is part of the private address range")},
    {"169.254.0.0", "169.254.255.255", wxTRANSLATE(" is part of the AutoConfig address range")},
    {"224.0.0.0", "239.255.255.255", wxTRANSLATE(" is part of the MultiCast address range")},
};

}  // namespace

std::optional<uint32_t> ParseIpv4(const wxString& text) {
    std::array<uint64_t, 4> parts{};
    size_t count = 0;
    size_t start = 0;
    for (;;) {
        if (count == parts.size())
            return std::nullopt;
        const size_t dot = text.find('.', start);
        const size_t length = dot == wxString::npos ? wxString::npos : dot - start;
        const std::optional<uint64_t> part = ParsePart(text.substr(start, length));
        if (!part)
            return std::nullopt;
        parts[count++] = *part;
        if (dot == wxString::npos)
            break;
        start = dot + 1;
    }
    // Every part but the last is one byte; the last fills what is left.
    uint64_t address = 0;
    for (size_t i = 0; i + 1 < count; ++i) {
        if (parts[i] > 0xFF)
            return std::nullopt;
        address |= parts[i] << (24 - 8 * i);
    }
    const unsigned lastBits = 32 - 8 * static_cast<unsigned>(count - 1);
    if (parts[count - 1] >> lastBits != 0)
        return std::nullopt;
    address |= parts[count - 1];
    if (address == 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<uint32_t>(address);
}

std::optional<wxString> RefusedRangeText(uint32_t address) {
    for (const RefusedRange& range : kRefusedRanges) {
        const std::optional<uint32_t> from = ParseIpv4(range.from);
        const std::optional<uint32_t> to = ParseIpv4(range.to);
        if (from && to && address >= *from && address <= *to)
            return wxGetTranslation(range.text);
    }
    return std::nullopt;
}
