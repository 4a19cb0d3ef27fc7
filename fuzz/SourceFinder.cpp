// A message's Received chain read for the spam's source. The input's
// first line is the "My mail hosts" setting as typed; the rest is the
// message. Each Received field is read as a hop, the source is found by
// the trace path, and the WhoIs lookup of a message without a selection
// takes that source.
#include "core/trace/IpLookupPlan.h"
#include "core/trace/ReceivedFields.h"
#include "core/trace/ReceivedHop.h"
#include "core/trace/SourceFinder.h"
#include "fuzz/support/FuzzSupport.h"

#include <algorithm>

namespace {

// The characters of a found address are that address as mail servers
// write it.
void CheckAddressSpan(std::wstring_view text, const TextHit& span, const IpAddress& address) {
    FUZZ_CHECK(span.len > 0 && span.End() <= text.size());
    const wxString written(text.data() + span.pos, span.len);
    FUZZ_CHECK(ParseIpAddress(written, Ipv4Forms::DottedQuad) == address);
}

// Each field lies after the one above it, its name before its value.
void CheckHops(std::wstring_view text) {
    ReceivedFieldReader reader(text);
    size_t previousEnd = 0;
    for (int number = 1; const std::optional<FieldSpan> field = reader.Next(); ++number) {
        FUZZ_CHECK(field->nameStart >= previousEnd || number == 1);
        FUZZ_CHECK(field->nameStart < field->valueStart && field->valueStart <= field->end && field->end <= text.size());
        previousEnd = field->end;
        const ReceivedHop hop = ParseReceivedHop(text, *field, number);
        FUZZ_CHECK(hop.number == number);
        if (hop.fromAddress)
            CheckAddressSpan(text, hop.fromAddressSpan, *hop.fromAddress);
        // The receiving host: its own address, or a host name as mail servers write it.
        FUZZ_CHECK(hop.byHost == HostNameOf(ViewOf(hop.byHost)) ||
                   (ParseIpAddress(hop.byHost) && ParseIpAddress(hop.byHost)->ToString() == hop.byHost));
        if (hop.date)  // what the report writes reads back as the same moment
            FUZZ_CHECK(ParseTraceDate(ViewOf(DateAsWritten(*hop.date))) == hop.date);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t firstLineEnd = std::min(bytes.find('\n'), bytes.size());
    const MailHosts myHosts = MailHosts::Parse(DecodedText(data, firstLineEnd));
    const size_t messageStart = std::min(firstLineEnd + 1, size);
    const wxString message = DecodedText(data + messageStart, size - messageStart);
    const std::wstring_view text = ViewOf(message);

    CheckHops(text);

    const SourceFinding finding = FindSpamSource(text, myHosts);
    FUZZ_CHECK(!finding.status.empty() && !finding.status.Contains("\n") && !finding.how.Contains("\n"));
    if (finding.source) {
        const SpamSource& source = *finding.source;
        CheckAddressSpan(text, source.span, source.address);
        FUZZ_CHECK(source.receivedLine >= 1 && source.receivedLine <= 100);
        FUZZ_CHECK(!myHosts.HasAddress(source.address));
    }

    const IpLookupPlan plan = PlanIpLookup(text, 0, 0, finding);
    FUZZ_CHECK(plan.fromSource == finding.source.has_value());
    FUZZ_CHECK(plan.address.empty() != plan.fromSource);
    if (finding.source)
        FUZZ_CHECK(plan.address == finding.source->address.ToString());
    return 0;
}
