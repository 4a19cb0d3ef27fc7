// Addresses as people type them and mail servers write them: IPv4 in the
// classic inet_aton forms and as a dotted quad, IPv6 in all its forms,
// address blocks. The classic reading agrees with the C library's. And
// the WhoIs query made of an address selected in a message.
#include "core/iana/IanaRegistry.h"
#include "core/net/IpAddress.h"
#include "core/whois/RefusedAddress.h"
#include "core/whois/SelectionTrim.h"
#include "core/whois/WhoisLookupPlan.h"
#include "fuzz/support/FuzzSupport.h"

#include <arpa/inet.h>

#include <string>

namespace {

constexpr uint32_t kBroadcast = 0xFFFFFFFFu;  // the classic parser's failure value

bool IsBroadcast(const IpAddress& address) { return address.IsV4() && address.V4() == kBroadcast; }

void CheckCanonical(const IpAddress& address) {
    const wxString canonical = address.ToString();
    // Re-read in either form, the canonical text is the same address.
    FUZZ_CHECK(ParseIpAddress(canonical) == address || IsBroadcast(address));
    FUZZ_CHECK(ParseIpAddress(canonical, Ipv4Forms::DottedQuad) == address);
    if (!address.IsV4())
        FUZZ_CHECK(ParseIpAddress("IPv6:" + canonical) == address);
    ScopeOf(address);
    RefusedAddressText(address);
}

// The C library's inet_aton takes what follows a blank as the end of the
// text; the program takes no blank at all, and refuses 255.255.255.255.
void CheckAgainstInetAton(const std::string& ascii, const std::optional<uint32_t>& parsed) {
    in_addr address{};
    const bool libc = inet_aton(ascii.c_str(), &address) != 0;
    if (parsed) {
        FUZZ_CHECK(libc && ntohl(address.s_addr) == *parsed);
        return;
    }
    const bool plain = ascii.find_first_not_of("0123456789abcdefABCDEFxX.") == std::string::npos;
    FUZZ_CHECK(!libc || !plain || ntohl(address.s_addr) == kBroadcast);
}

// The selection trimmed to its address goes to a server only as an
// address outside the refused ranges, on one short line: IPv4 typed as
// IPv4 as typed, everything else in its canonical form.
void CheckWhoisQuery(const wxString& selection) {
    const wxString typed = TrimToIpAddress(selection);
    const IanaRegistry none;
    const WhoisLookupPlan plan = PlanWhoisLookup(typed, "whois.example.net:4343",
                                                 RegistryFiles{none, "registry.xml", none, "registry6.xml"}, false);
    if (plan.action != WhoisLookupPlan::Action::Query)
        return;
    FUZZ_CHECK(plan.server.host == "whois.example.net" && plan.server.port == 4343);
    FUZZ_CHECK(plan.address && ParseIpAddress(typed) == plan.address && !RefusedAddressText(*plan.address));
    FUZZ_CHECK(plan.query == typed || plan.query == plan.address->ToString());
    FUZZ_CHECK(ParseIpAddress(plan.query) == plan.address);
    FUZZ_CHECK(plan.query.utf8_str().length() + 2 <= kMaxWhoisQueryBytes && !plan.query.Contains("\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString text = DecodedText(data, size);

    const std::optional<uint32_t> v4 = ParseIpv4(text);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find('\0') == std::string::npos && text.IsAscii())
        CheckAgainstInetAton(bytes, v4);

    CheckWhoisQuery(text);

    const std::optional<IpAddress> classic = ParseIpAddress(text);
    if (text.find(':') == wxString::npos)
        FUZZ_CHECK(classic.has_value() == v4.has_value() && (!v4 || classic->V4() == *v4));
    if (classic)
        CheckCanonical(*classic);
    const std::optional<IpAddress> quad = ParseIpAddress(text, Ipv4Forms::DottedQuad);
    if (quad) {
        CheckCanonical(*quad);
        // Every dotted quad is a classic form too.
        FUZZ_CHECK(classic == quad || !quad->IsV4() || IsBroadcast(*quad));
    }

    if (const std::optional<IpRange> range = ParseIpRange(text)) {
        const unsigned width = range->First().IsV4() ? 32 : 128;
        FUZZ_CHECK(range->PrefixLength() <= width);
        FUZZ_CHECK(range->Contains(range->First()));
        // The block read back from its first address and length is itself.
        const std::optional<IpRange> again =
            ParseIpRange(range->First().ToString() + wxString::Format("/%u", range->PrefixLength()));
        FUZZ_CHECK(again && again->First() == range->First() && again->PrefixLength() == range->PrefixLength());
    }
    return 0;
}
