#include "core/report/LineBreakCheck.h"

#include <wx/intl.h>

#include <utility>

bool HasLineBreak(const wxString& text) { return text.find_first_of("\r\n") != wxString::npos; }

std::optional<wxString> LineBreakRefusal(const ReportFields& f) {
    const wxString none;
    wxString recipients;
    for (const wxString& address : f.to)
        recipients += address;
    const std::pair<wxString, const wxString*> fields[] = {
        {_("recipient"), &recipients},
        {_("sender's 'From' address"), &f.fromAddress},
        {_("sender's 'From' name"), &f.fromName},
        {_("sender's BCC address"), &f.bcc},
        {_("sender's organization"), &f.organization},
        {_("subject"), &f.subject},
        {_("preamble"), f.preamble ? &*f.preamble : &none},
        {_("report number"), f.reportNumber ? &*f.reportNumber : &none},
        {_("divider"), f.divider ? &*f.divider : &none},
    };
    for (const auto& [name, value] : fields) {
        if (HasLineBreak(*value))
            return wxString::Format(_("The %s holds a line break.\n"
                                      "It would add a command or a header to the mail,\n"
                                      "so the report was not sent. Please remove the line break."),
                                    name);
    }
    return std::nullopt;
}
