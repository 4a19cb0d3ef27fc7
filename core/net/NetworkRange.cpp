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

}  // namespace

bool NetworkRange::Contains(const IpAddress& address) const {
    return address.GetFamily() == first.GetFamily() && first.Bytes() <= address.Bytes() &&
           address.Bytes() <= last.Bytes();
}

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
    const auto block = ParseIpRange(trimmed);
    if (!block)
        return std::nullopt;
    return NetworkRange{block->First(), LastOf(*block)};
}
