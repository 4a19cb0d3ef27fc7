// Everything a report mail is made of, gathered before it is sent.
#pragma once

#include <wx/string.h>

#include <optional>

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
};

struct ReportFields {
    wxString fromName;
    wxString fromAddress;
    wxString recipients;  // the whole recipient text, ";" and all
    wxString bcc;         // no "Bcc:" line when empty
    wxString subject;
    wxString dateText;
    wxString organization;
    std::optional<wxString> reportNumber;  // set when report numbers are included
    std::optional<wxString> preamble;      // set when a preamble is chosen
    std::optional<wxString> divider;       // set when the divider is wanted
    wxString body;                         // the message, any line ends
    ProgramVersion version;
};
