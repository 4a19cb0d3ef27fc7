#include "core/net/NetworkRange.h"

namespace {

IpAddress LastOf(const IpRange& block) {
    IpAddress::V6Bytes bytes = block.First().Bytes();
    // The mapped IPv4 form keeps its 96 leading bits; only the host bits are set.
    const unsigned width = block.First().IsV4() ? 32 : 128;
    const unsigned offset = 128 - width;
    for (unsigned bit = offset + block.PrefixLength(); bit < 128; ++bit)
        bytes[bit / 8] |= static_cast<uint8_t>(0x80u >> (bit % 8));
    return IpAddress::FromV6(bytes);
}

// The number of addresses less one, as sixteen bytes.
IpAddress::V6Bytes SpanOf(const NetworkRange& range) {
    IpAddress::V6Bytes span{};
    unsigned borrow = 0;
    for (size_t i = span.size(); i-- > 0;) {
        const int difference = int{range.last.Bytes()[i]} - int{range.first.Bytes()[i]} - static_cast<int>(borrow);
        borrow = difference < 0 ? 1 : 0;
        span[i] = static_cast<uint8_t>(difference + (borrow ? 256 : 0));
    }
    return span;
}

// "200.160/20": the bytes left out are zeros.
wxString WithZeroBytes(const wxString& block) {
    const int slash = block.Find('/');
    if (slash == wxNOT_FOUND || block.Contains(":"))
        return block;
    wxString address = block.Left(slash);
    const size_t dots = address.Freq('.');
    if (dots == 0 || dots >= 3 || address.EndsWith("."))
        return block;
    for (size_t i = dots; i < 3; ++i)
        address += ".0";
    return address + block.Mid(slash);
}

}  // namespace

bool NetworkRange::Contains(const IpAddress& address) const {
    return address.GetFamily() == first.GetFamily() && first.Bytes() <= address.Bytes() &&
           address.Bytes() <= last.Bytes();
}

bool NetworkRange::IsNarrowerThan(const NetworkRange& other) const { return SpanOf(*this) < SpanOf(other); }

wxString NetworkRange::ToString() const {
    return first.ToString() + " - " + last.ToString();
}

std::optional<NetworkRange> RangeBetween(const IpAddress& first, const IpAddress& last) {
    if (first.GetFamily() != last.GetFamily() || last.Bytes() < first.Bytes())
        return std::nullopt;
    return NetworkRange{first, last};
}

std::optional<NetworkRange> ParseNetworkRange(const wxString& text) {
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    const int dash = trimmed.Find('-');
    if (dash != wxNOT_FOUND) {
        const auto first = ParseIpAddress(trimmed.Left(dash).Trim(true), Ipv4Forms::DottedQuad);
        const auto last = ParseIpAddress(trimmed.Mid(dash + 1).Trim(false), Ipv4Forms::DottedQuad);
        if (!first || !last)
            return std::nullopt;
        return RangeBetween(*first, *last);
    }
    const auto block = ParseIpRange(WithZeroBytes(trimmed));
    if (!block)
        return std::nullopt;
    return NetworkRange{block->First(), LastOf(*block)};
}
