// A registry file as downloaded or edited: refused or read, its date, the
// record of a block and the WhoIs server a lookup of "Default - IANA" asks.
#include "core/iana/IanaRegistry.h"
#include "core/update/RegistryUpdate.h"
#include "core/whois/WhoisLookupPlan.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString path = WriteFuzzFile("ipv4-address-space.xml", data, size);
    IanaRegistry registry;
    const bool loaded = registry.Load(path);
    FUZZ_CHECK(loaded == registry.IsLoaded());

    // Only a real date is taken from a download, and the file name made
    // from it stays a bare name in the configuration folder.
    const wxString updated = registry.Updated();
    if (const std::optional<RegistryDate> date = ParseRegistryDate(updated))
        FUZZ_CHECK(DatedRegistryName(*date) == "ipv4-address-space-" + updated + ".xml");

    // A few blocks: published, private, the top one, and one the input picks.
    for (const unsigned octet : {8u, 10u, 41u, 200u, 255u, static_cast<unsigned>(size % 256)}) {
        const uint32_t address = octet << 24 | 0x010203;
        const std::optional<IanaRecord> record = registry.FindIanaRecord(address);
        FUZZ_CHECK(loaded || !record);
        const WhoisLookupPlan plan =
            PlanWhoisLookup(wxString::Format("%u.1.2.3", octet), kDefaultIanaEntry, registry, "registry.xml");
        // The server asked is the block's own; a block neither allocated
        // nor legacy is looked up under the entry's name and not found.
        if (plan.action == WhoisLookupPlan::Action::Query)
            FUZZ_CHECK(record && !record->whois.empty() && plan.server.port == kWhoisPort &&
                       (plan.server.host == record->whois || plan.server.host == kDefaultIanaEntry));
    }
    return 0;
}
