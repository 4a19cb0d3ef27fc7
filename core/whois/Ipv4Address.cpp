#include "core/whois/Ipv4Address.h"

#include "core/net/IpAddress.h"

#include <wx/intl.h>

namespace {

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

std::optional<wxString> RefusedRangeText(uint32_t address) {
    for (const RefusedRange& range : kRefusedRanges) {
        const std::optional<uint32_t> from = ParseIpv4(range.from);
        const std::optional<uint32_t> to = ParseIpv4(range.to);
        if (from && to && address >= *from && address <= *to)
            return wxGetTranslation(range.text);
    }
    return std::nullopt;
}
