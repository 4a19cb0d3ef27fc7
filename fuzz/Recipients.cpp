// The "To:" text of a report as typed or put there from a WhoIs answer: the
// recipients taken from it, the addresses the envelope and headers get,
// and the IP log line that names them.
#include "core/log/IpLogLine.h"
#include "core/report/LineBreakCheck.h"
#include "core/report/MailAddress.h"
#include "core/report/Recipients.h"
#include "core/smtp/EnvelopeAddress.h"
#include "fuzz/support/FuzzSupport.h"

#include <vector>

namespace {

// Nothing in an accepted address may end it early in "RCPT TO:<...>" or in
// a header, or start another line.
void CheckMailAddress(const wxString& address) {
    FUZZ_CHECK(!HasLineBreak(address));
    for (const wxUniChar c : address)
        FUZZ_CHECK(c > ' ' && c != 0x7f && wxString("<>()[]\\,;:\"").Find(c) == wxNOT_FOUND);
    const wxString domain = DomainOf(address);
    FUZZ_CHECK(!domain.empty() && domain.Find('@') == wxNOT_FOUND && address.length() > domain.length() + 1);
}

// The fields of one line of comma-separated values (RFC 4180).
std::vector<wxString> CsvFields(const wxString& line) {
    std::vector<wxString> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.length(); ++i) {
        const wxUniChar c = line[i];
        if (quoted && c == '"' && i + 1 < line.length() && line[i + 1] == '"') {
            fields.back() += c;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    FUZZ_CHECK(!quoted);
    return fields;
}

void CheckIpLogLine(const std::vector<wxString>& recipients, const wxString& reportNumber) {
    for (const bool csv : {false, true}) {
        IpLogLine line;
        line.Start("2024-05-01 10:00:00", reportNumber, csv);
        for (const wxString& recipient : recipients)
            line.AddRecipient(recipient, "192.0.2.7");
        FUZZ_CHECK(!HasLineBreak(line.Text()) && line.Text().find_first_of(L"\v\f\x85\x2028\x2029") == wxString::npos);
        if (!csv)
            continue;
        // Each value stays one field, and no field starts a spreadsheet formula.
        const std::vector<wxString> fields = CsvFields(line.Text());
        FUZZ_CHECK(fields.size() == 2 + 2 * recipients.size() + (recipients.empty() ? 1 : 0));
        for (const wxString& field : fields)
            FUZZ_CHECK(field.empty() || wxString("=+-@\t\r").Find(field[0]) == wxNOT_FOUND);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString text = DecodedText(data, size);
    FUZZ_CHECK(!FirstLine(text).Contains("\n"));

    for (const bool several : {false, true}) {
        const std::vector<wxString> recipients = SplitRecipients(FirstLine(text), several);
        bool allAddresses = true;
        for (const wxString& recipient : recipients) {
            FUZZ_CHECK(!recipient.empty());
            FUZZ_CHECK(!several || recipient.find_first_of(";,") == wxString::npos);
            // Taken only as an address a mail server can be given.
            if (IsMailAddress(recipient) && !EnvelopeAddressProblem(recipient))
                CheckMailAddress(recipient);
            else
                allAddresses = false;
        }
        FUZZ_CHECK(RecipientRefusal(recipients, several).has_value() == !allAddresses);
        CheckIpLogLine(recipients, text);
    }
    const wxString bare = BareAddress(text);
    if (IsMailAddress(bare))
        CheckMailAddress(bare);
    return 0;
}
