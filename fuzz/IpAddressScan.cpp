// IP addresses in a message: the colouring's scan from the top, the whole
// address a double-click selects, the addresses a selection holds and the
// lookup of a selection. Every address found reads as one. The input's
// last bytes pick the places clicked and the selection.
#include "core/message/AddressAt.h"
#include "core/message/IpAddressScan.h"
#include "core/trace/IpLookupPlan.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

bool IsWholeAddress(std::wstring_view text, const TextHit& hit) {
    return hit.len > 0 && hit.End() <= text.size() &&
           ParseIpAddress(wxString(text.data() + hit.pos, hit.len), Ipv4Forms::DottedQuad).has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const size_t clicks[] = {input.ConsumeIntegral<uint16_t>(), input.ConsumeIntegral<uint16_t>()};
    const std::vector<uint8_t> rest = input.ConsumeRemainingBytes<uint8_t>();
    const wxString decoded = DecodedText(rest.data(), rest.size());
    const std::wstring_view text = ViewOf(decoded);

    // The scan moves forward, each hit an address in its brackets or
    // standing alone.
    size_t from = 0;
    while (const std::optional<TextHit> hit = FindIpAddress(text, from)) {
        FUZZ_CHECK(hit->pos >= from && hit->len > 0 && hit->End() <= text.size());
        from = hit->End();
    }

    for (const size_t click : clicks) {
        const size_t pos = text.empty() ? 0 : click % text.size();
        // A click inside the address selected selects it again.
        if (const std::optional<TextHit> around = IpAddressAround(text, pos)) {
            FUZZ_CHECK(IsWholeAddress(text, *around));
            FUZZ_CHECK(IpAddressAround(text, around->pos) == around && IpAddressAround(text, around->End() - 1) == around);
        }
        if (const std::optional<AddressHit> address = AddressAround(text, pos)) {
            FUZZ_CHECK(address->span.len > 0 && address->span.End() <= text.size());
            if (address->kind == AddressKind::Ip)
                FUZZ_CHECK(IsWholeAddress(text, address->span));
            else
                FUZZ_CHECK(text.substr(address->span.pos, address->span.len).find(L'@') != std::wstring_view::npos);
        }
    }

    const size_t selectFrom = text.empty() ? 0 : std::min(clicks[0], clicks[1]) % text.size();
    const size_t selectTo = std::min(text.size(), selectFrom + (std::max(clicks[0], clicks[1]) & 0xFF));
    for (const TextHit& hit : IpAddressesWithin(text, selectFrom, selectTo))
        FUZZ_CHECK(IsWholeAddress(text, hit) && hit.pos >= selectFrom && hit.End() <= selectTo);
    const IpLookupPlan plan = PlanIpLookup(text, selectFrom, selectTo, SourceFinding{});
    FUZZ_CHECK(plan.address.empty() != plan.refusal.empty());
    if (!plan.address.empty())
        FUZZ_CHECK(ParseIpAddress(plan.address, Ipv4Forms::DottedQuad).has_value());
    return 0;
}
