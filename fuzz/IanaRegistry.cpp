// A registry file as downloaded or edited, of either family: refused or
// read, its date, the record of a block and the servers a lookup of
// "Default - IANA" asks.
#include "core/iana/IanaRegistry.h"
#include "core/update/RegistryUpdate.h"
#include "core/whois/WhoisLookupPlan.h"
#include "fuzz/support/FuzzSupport.h"

#include <algorithm>

namespace {

// The sources asked are the block's own; a block neither allocated nor
// legacy is looked up under the entry's name and not found.
void CheckPlan(const IanaRegistry& registry, const IpAddress& address) {
    const std::optional<IanaRecord> record = registry.Find(address);
    FUZZ_CHECK(registry.IsLoaded() || !record);
    const IanaRegistry none;
    const RegistryFiles files{address.IsV4() ? registry : none, "registry.xml", address.IsV4() ? none : registry,
                              "registry6.xml"};
    const WhoisLookupPlan plan = PlanWhoisLookup(address.ToString(), kDefaultIanaEntry, files, true);
    if (plan.action != WhoisLookupPlan::Action::Query)
        return;
    FUZZ_CHECK(record && !record->whois.empty() && plan.server.port == kWhoisPort &&
               (plan.server.host == record->whois || plan.server.host == kDefaultIanaEntry));
    if (!plan.rdapBase.empty()) {
        FUZZ_CHECK(plan.rdapBase.Lower().StartsWith("https://"));
        FUZZ_CHECK(std::find(record->rdapServers.begin(), record->rdapServers.end(), plan.rdapBase) !=
                   record->rdapServers.end());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString path = WriteFuzzFile("address-space.xml", data, size);
    IanaRegistry registry;
    const bool loaded = registry.Load(path);
    FUZZ_CHECK(loaded == registry.IsLoaded());
    FUZZ_CHECK(loaded || !registry.HoldsFamily(IpAddress::Family::V4));

    // Only a real date is taken from a download, and the file name made
    // from it stays a bare name in the configuration folder.
    const wxString updated = registry.Updated();
    if (const std::optional<RegistryDate> date = ParseRegistryDate(updated))
        FUZZ_CHECK(DatedRegistryName(*date) == "ipv4-address-space-" + updated + ".xml");

    // A few blocks of each family: published, private, the top one, and
    // one the input picks.
    const auto picked = static_cast<uint8_t>(size % 256);
    for (const unsigned octet : {8u, 10u, 41u, 200u, 255u, unsigned{picked}})
        CheckPlan(registry, IpAddress::FromV4(octet << 24 | 0x010203));
    for (const uint8_t first : {uint8_t{0x20}, uint8_t{0x24}, uint8_t{0x2a}, uint8_t{0xfc}, uint8_t{0xff}, picked}) {
        IpAddress::V6Bytes bytes{};
        bytes.fill(0x11);
        bytes[0] = first;
        bytes[1] = static_cast<uint8_t>(size / 256);
        CheckPlan(registry, IpAddress::FromV6(bytes));
    }
    return 0;
}
