// "My mail hosts" as the configuration file holds it, typed or edited by
// hand: the entries taken are stored in a form that reads back as the same
// entries, each of which counts as the user's own.
#include "core/config/UserFileConfig.h"
#include "core/trace/MailHosts.h"
#include "core/trace/ReceivedHop.h"
#include "fuzz/support/FuzzSupport.h"

#include <wx/tokenzr.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString line = DecodedText(data, size);
    std::vector<wxString> refused;
    const MailHosts hosts = MailHosts::Parse(line, &refused);
    FUZZ_CHECK(MailHostsProblem(line).has_value() == !refused.empty());
    FUZZ_CHECK(hosts.IsEmpty() == hosts.Text().empty());

    const wxString stored = hosts.Text();
    std::vector<wxString> refusedAgain;
    FUZZ_CHECK(MailHosts::Parse(stored, &refusedAgain).Text() == stored && refusedAgain.empty());
    wxStringTokenizer entries(stored, ", ", wxTOKEN_STRTOK);
    while (entries.HasMoreTokens()) {
        const wxString entry = entries.GetNextToken();
        if (const std::optional<IpRange> range = ParseIpRange(entry))
            FUZZ_CHECK(hosts.HasAddress(range->First()));
        else
            FUZZ_CHECK(hosts.HasName(entry) && hosts.HasName("mx." + entry));
    }

    // Through the configuration file and back, as the program opens it.
    const wxString file = "[MailHosts]\nList=" + line + "\n";
    const wxScopedCharBuffer bytes = file.utf8_str();
    const std::unique_ptr<UserFileConfig> config = UserFileConfig::Open(
        WriteFuzzFile("Vantrel.ini", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.length()), "Vantrel");
    if (config && config->LoadProblem().empty()) {
        ReadMailHosts(*config);
        StoreMailHosts(*config, hosts);
        FUZZ_CHECK(ReadMailHosts(*config).Text() == stored);
    }
    return 0;
}
