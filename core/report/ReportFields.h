// Everything a report mail is made of, gathered before it is sent.
#pragma once

#include "core/app/Version.h"
#include "core/report/ReportDesk.h"
#include "core/report/ReportFormat.h"
#include "core/trace/SourceFinder.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <optional>
#include <vector>

struct ReportFields {
    wxString fromName;
    wxString fromAddress;             // bare
    std::vector<wxString> to;         // bare addresses of the "To:" line
    wxString bcc;                     // bare; a copy goes there, never a header
    wxString subject;
    wxString organization;
    std::optional<wxString> reportNumber;  // set when report numbers are included
    std::optional<wxString> preamble;      // set when a preamble is chosen
    std::optional<wxString> divider;       // set when the divider is wanted
    wxString body;                         // the message, any line ends
    bool munged = false;                   // munging was on: no recipient of the spam may be named
    ProgramVersion version;
    wxDateTime date;     // when the connection was made
    wxString messageId;  // with its angle brackets
    ReportFormat format = ReportFormat::Plain;  // the sender profile's
    bool summaryWanted = false;  // the block about the spam's source at the top of the body
    // The source the report is about, found when the message arrived (the
    // body may since have been munged): the summary, the fill-ins and ARF's
    // fields name it.
    SourceFinding finding;
    // Whom the report asks to act, and on what: the summary, the subject of
    // a site's report and ARF's fields name it.
    ReportDesk desk;

    // Where the mail goes: every "To:" address, then the BCC address.
    std::vector<wxString> EnvelopeRecipients() const {
        std::vector<wxString> all = to;
        if (!bcc.empty())
            all.push_back(bcc);
        return all;
    }
};
