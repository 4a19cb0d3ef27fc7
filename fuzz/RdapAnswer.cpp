// An RDAP answer as a registry's server (or whoever answers in its place)
// sends it: readable lines, each value on one line with its control
// characters shown, and the abuse contact standing at its place.
#include "core/whois/RdapAnswer.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const RdapReading reading = ReadRdapAnswer(json);
    if (!reading.readable) {
        FUZZ_CHECK(!reading.problem.empty() && !reading.contact);
        return 0;
    }
    const std::wstring_view text = ViewOf(reading.text);
    FUZZ_CHECK(text.empty() || text.back() == L'\n');
    for (const wchar_t c : text)
        FUZZ_CHECK(c == L'\n' || (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)));
    if (reading.contact) {
        const WhoisContact& contact = *reading.contact;
        FUZZ_CHECK(contact.len > 0 && contact.pos + contact.len <= text.size());
        FUZZ_CHECK(text.substr(contact.pos, contact.len) == ViewOf(contact.address));
        FUZZ_CHECK(IsContactAddress(ViewOf(contact.address)));
    }
    return 0;
}
