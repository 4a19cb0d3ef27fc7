// The date after a Received line's ";", in any shape a mail host writes.
// A moment read is written back in each of the program's forms, and the
// RFC 5322 form reads back as the same moment.
#include "core/trace/TraceDate.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString text = DecodedText(data, size);
    const std::optional<TraceDate> date = ParseTraceDate(ViewOf(text));
    if (!date)
        return 0;
    FUZZ_CHECK(date->offsetMinutes > -24 * 60 && date->offsetMinutes < 24 * 60);
    const wxString written = DateAsWritten(*date);
    FUZZ_CHECK(ParseTraceDate(ViewOf(written)) == date);
    FUZZ_CHECK(!TimeAsWritten(*date).empty() && UtcDateText(*date).EndsWith(" UTC"));
    return 0;
}
