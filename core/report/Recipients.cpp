#include "core/report/Recipients.h"

#include "core/report/MailAddress.h"
#include "core/smtp/EnvelopeAddress.h"
#include "core/text/VisibleText.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

std::vector<wxString> SplitRecipients(const wxString& text, bool several) {
    std::vector<wxString> recipients;
    if (!several) {
        if (const wxString address = BareAddress(text); !address.empty())
            recipients.push_back(address);
        return recipients;
    }
    wxStringTokenizer pieces(text, ";,", wxTOKEN_RET_EMPTY_ALL);
    while (pieces.HasMoreTokens()) {
        const wxString address = BareAddress(pieces.GetNextToken());
        if (!address.empty())
            recipients.push_back(address);
    }
    return recipients;
}

std::optional<wxString> RecipientRefusal(const std::vector<wxString>& recipients, bool several) {
    for (const wxString& recipient : recipients) {
        const wxString quoted = QuotedText(recipient, kQuotedAddressChars);
        if (const std::optional<wxString> problem = EnvelopeAddressProblem(recipient))
            return wxString::Format(_("The recipient \"%s\" cannot be used: %s.\n"
                                      "The report was not sent. Please correct the 'To:' line."),
                                    quoted, *problem);
        if (IsMailAddress(recipient))
            continue;
        wxString text = wxString::Format(_("The recipient \"%s\" is not an e-mail address,\n"
                                           "so the report was not sent. Please correct the 'To:' line."),
                                         quoted);
        if (!several && recipient.find_first_of(";,") != wxString::npos)
            text += "\n" + _("To send a report to several recipients, allow multiple recipients\n"
                             "in 'Options -> SPAM Reporter'.");
        return text;
    }
    return std::nullopt;
}

wxString FirstLine(const wxString& text) {
    wxString line = text.BeforeFirst('\n');
    if (line.length() < text.length() && line.EndsWith("\r"))
        line.RemoveLast();
    return line;
}
