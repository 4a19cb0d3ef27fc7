#include "core/whois/RefusedAddress.h"

#include <wx/intl.h>

namespace {

struct RefusedScope {
    AddressScope scope;
    const char* v4Text;  // nullptr: an IPv4 address of this scope is looked up
    const char* v6Text;  // likewise for IPv6
};

// IPv4 keeps the ranges it always refused: its documentation, shared and
// reserved blocks are looked up as before.
const RefusedScope kRefusedScopes[] = {
    {AddressScope::Loopback, wxTRANSLATE(" is part of the localhost/loopback address range"),
     wxTRANSLATE(" is part of the localhost/loopback address range")},
    {AddressScope::Private, wxTRANSLATE(" is part of the private address range"), nullptr},
    {AddressScope::LinkLocal, wxTRANSLATE(" is part of the AutoConfig address range"),
     wxTRANSLATE(" is part of the link-local (AutoConfig) address range")},
    {AddressScope::Multicast, wxTRANSLATE(" is part of the MultiCast address range"),
     wxTRANSLATE(" is part of the MultiCast address range")},
    {AddressScope::Unspecified, nullptr, wxTRANSLATE(" is the unspecified address")},
    {AddressScope::UniqueLocal, nullptr, wxTRANSLATE(" is part of the unique local (private) address range")},
    {AddressScope::Documentation, nullptr, wxTRANSLATE(" is part of the documentation address range")},
};

}  // namespace

std::optional<wxString> RefusedAddressText(const IpAddress& address) {
    const AddressScope scope = ScopeOf(address);
    for (const RefusedScope& refused : kRefusedScopes) {
        const char* text = address.IsV4() ? refused.v4Text : refused.v6Text;
        if (refused.scope == scope && text)
            return wxGetTranslation(text);
    }
    return std::nullopt;
}
