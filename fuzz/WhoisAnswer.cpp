// One WhoIs answer read for its contact, its referral and what the
// registry says of itself. The input's first line holds the abuse
// strings, separated by "|"; the rest is the answer as the session
// decodes it. The contact chosen is one whole mail address standing at
// its place in the answer, and the highlighting takes it.
#include "core/text/VisibleText.h"
#include "core/whois/AnswerDecoder.h"
#include "core/whois/WhoisAnswer.h"
#include "core/whois/WhoisColoring.h"
#include "fuzz/support/FuzzSupport.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace {

// A server to connect to: a host name without blanks or control
// characters, which the lookup hands to the resolver as it stands.
void CheckServer(const WhoisServer& server) {
    FUZZ_CHECK(!server.host.empty() && server.port != 0);
    for (const wxUniChar c : server.host)
        FUZZ_CHECK(c > ' ' && c != 0x7F && c != '/' && c != '@');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t firstLineEnd = std::min(bytes.find('\n'), bytes.size());
    const wxString firstLine = DecodedText(data, firstLineEnd);
    const wxArrayString abuseStrings = wxStringTokenize(firstLine, "|", wxTOKEN_RET_EMPTY_ALL);
    AnswerDecoder decoder;
    const std::string_view answer = bytes.substr(std::min(firstLineEnd + 1, bytes.size()));
    const wxString decoded = decoder.Feed(answer) + decoder.Finish();
    const std::wstring_view text = ViewOf(decoded);

    const WhoisAnswerReading reading = ReadWhoisAnswer(text, abuseStrings, RegistryServers::Public());
    if (reading.contact) {
        const WhoisContact& contact = *reading.contact;
        FUZZ_CHECK(contact.len > 0 && contact.pos + contact.len <= text.size());
        FUZZ_CHECK(text.substr(contact.pos, contact.len) == ViewOf(contact.address));
        FUZZ_CHECK(IsContactAddress(ViewOf(contact.address)) && contact.len <= kMaxMailAddressLength);
        FUZZ_CHECK(!reading.notResponsible && reading.noContactRegistered.empty());

        const TextHit chosen{contact.pos, contact.len};
        const WhoisColoring coloring = ComputeWhoisColoring(text, abuseStrings, chosen);
        FUZZ_CHECK(coloring.contact && static_cast<size_t>(coloring.contact->pos) == contact.pos &&
                   static_cast<size_t>(coloring.contact->len) == contact.len);
        FUZZ_CHECK(coloring.scrollTarget == contact.pos);
    }
    if (reading.referral)
        CheckServer(*reading.referral);
    FUZZ_CHECK(!reading.referralIsRwhois || reading.referral);

    // The first line read as a referral's server, as an answer's value
    // comes to it (hidden characters made visible): what is taken reads
    // back as itself.
    const wxString value = VisibleText(firstLine);
    if (const std::optional<WhoisServer> server = ParseReferralServer(value)) {
        CheckServer(*server);
        FUZZ_CHECK(ParseReferralServer(ServerText(*server)) == server);
    }
    return 0;
}
