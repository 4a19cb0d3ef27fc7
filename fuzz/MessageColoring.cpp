// A message as pasted or opened: its colouring, what each coloured span
// holds, and the style bytes the pane gets.
#include "core/message/MessageColoring.h"
#include "core/net/IpAddress.h"
#include "core/text/TextBytes.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// The colouring takes the bytes of an IPv4 address with leading zeros
// ("[096.0.2.17]"), as mail servers never write them and the address
// parsers refuse them.
wxString WithoutLeadingZeros(std::wstring_view address) {
    wxString text;
    for (size_t i = 0; i < address.size(); ++i) {
        const bool byteStart = i == 0 || address[i - 1] == L'.';
        if (byteStart && address[i] == L'0' && i + 1 < address.size() && address[i + 1] >= L'0' &&
            address[i + 1] <= L'9' && address.find(L':') == std::wstring_view::npos)
            while (address[i] == L'0' && i + 1 < address.size() && address[i + 1] != L'.')
                ++i;
        text += address[i];
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString decoded = DecodedText(data, size);
    const std::wstring_view text = ViewOf(decoded);
    const MessageColoring coloring = ComputeMessageColoring(text);

    for (const ColorSpan& span : coloring.spans) {
        FUZZ_CHECK(span.len > 0 && span.pos + span.len <= text.size());
        const std::wstring_view match = text.substr(span.pos, span.len);
        switch (span.slot) {
        case ColorSlot::Received:
            FUZZ_CHECK(match == L"Received: from");
            break;
        case ColorSlot::Email: {
            const size_t at = match.find(L'@');
            FUZZ_CHECK(at != 0 && at != std::wstring_view::npos && match.find(L'@', at + 1) == std::wstring_view::npos);
            FUZZ_CHECK(match.find(L'\n') == std::wstring_view::npos);
            break;
        }
        case ColorSlot::BracketedIp: {
            // An address in its brackets or parentheses, or IPv6 standing alone.
            std::wstring_view address = match;
            while (!address.empty() && (address.front() == L'(' || address.front() == L'['))
                address.remove_prefix(1);
            while (!address.empty() && (address.back() == L')' || address.back() == L']'))
                address.remove_suffix(1);
            FUZZ_CHECK(ParseIpAddress(WithoutLeadingZeros(address), Ipv4Forms::DottedQuad));
            break;
        }
        case ColorSlot::Plain:
        case ColorSlot::Unknown:
        case ColorSlot::Url:
            break;
        }
    }

    // The pane's style bytes: one for each byte of the text in UTF-8.
    FUZZ_CHECK(PaintStyleBytes(text, coloring.spans).size() == Utf8Bytes(decoded).size());
    return 0;
}
