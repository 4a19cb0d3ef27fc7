#include "core/trace/RegisteredDomain.h"

#include "core/net/IpAddress.h"

#include <libpsl.h>

#include <memory>

namespace {

struct PslFree {
    void operator()(psl_ctx_t* context) const { psl_free(context); }
};

// Loaded once; the list is only read afterwards, from any thread.
const psl_ctx_t* SuffixList() {
    static const std::unique_ptr<psl_ctx_t, PslFree> latest(psl_latest(nullptr));
    return latest ? latest.get() : psl_builtin();
}

}  // namespace

wxString RegisteredDomainOf(const wxString& hostName) {
    const psl_ctx_t* list = SuffixList();
    // The list would take the last two numbers of an address for a domain.
    if (!list || hostName.empty() || ParseIpAddress(hostName, Ipv4Forms::DottedQuad))
        return wxString();
    const wxString lowerCase = hostName.Lower();
    const wxScopedCharBuffer name = lowerCase.utf8_str();
    const char* domain = psl_registrable_domain(list, name.data());
    return domain ? wxString::FromUTF8(domain) : wxString();
}
