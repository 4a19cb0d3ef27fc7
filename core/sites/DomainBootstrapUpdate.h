// The refresh of the local RDAP bootstrap file for domains ("dns.json" in
// the configuration folder) from a downloaded copy of IANA's: taken only
// when it is a bootstrap file whose "publication" is later than the local
// copy's, written beside it under a temporary name and renamed over it in
// one step, so a failure leaves the old file whole.
#pragma once

#include "core/net/HttpGetRequest.h"

#include <wx/string.h>

#include <string_view>

class wxConfigBase;

extern const char* const kDomainBootstrapName;  // "dns.json"

enum class DomainBootstrapUpdateEnd {
    Installed,
    NotNewer,  // its publication is not later than the local copy's
    Foreign,   // no bootstrap file, or its publication is no date and time
    NotSaved,  // the file could not be written
};

struct DomainBootstrapUpdate {
    DomainBootstrapUpdateEnd end = DomainBootstrapUpdateEnd::Foreign;
    wxString localPublication;       // empty when there was no readable local copy
    wxString downloadedPublication;
    wxString problem;
};

DomainBootstrapUpdate InstallDomainBootstrap(const wxString& configDir, std::string_view downloaded);

// Whether text is a publication's date and time, "2024-11-27T20:00:01Z"
// (the seconds may have a fraction); two are compared by their first 19
// characters.
bool IsBootstrapPublication(const wxString& text);

// "/IANA/DnsURL": where the update check downloads IANA's file; empty or
// missing gives kDomainBootstrapUrl.
extern const char* const kDomainBootstrapUrl;  // "https://data.iana.org/rdap/dns.json"
wxString ReadDomainBootstrapUrl(const wxConfigBase& config);

enum class DomainBootstrapDownload {
    Answered,     // the download arrived; DomainBootstrapCheck::update says what became of it
    Cancelled,
    Unreachable,  // libcurl's error: no connection, timed out, too large, ...
    HttpError,    // an answer with a status of 400 or more
};

struct DomainBootstrapCheck {
    DomainBootstrapDownload download = DomainBootstrapDownload::Unreachable;
    long httpStatus = 0;
    bool tooLarge = false;
    wxString problem;  // libcurl's words for a failed download
    DomainBootstrapUpdate update;
};

// The update check's step, on the caller's thread: downloads url within
// limits (and never more than kMaxDomainBootstrapBytes), then installs it
// as InstallDomainBootstrap does.
DomainBootstrapCheck RefreshDomainBootstrap(const wxString& configDir, const wxString& url, HttpLimits limits,
                                            const CancelFlag& cancel, const HttpGetRequest::Progress& progress = {});
