// One line of the "Sites" list: a host of the spam, or a desk its reports
// can go to (the network that hosts it, the registrar of its domain).
#pragma once

#include <wx/string.h>

#include <cstddef>

struct SiteRow {
    enum class Kind { Host, HostingNetwork, Registrar };
    Kind kind = Kind::Host;
    wxString site;     // the host and its marks, or the desk's name and what it covers
    wxString contact;  // a host's addresses; a desk's abuse e-mail or web form
    wxString form;     // a desk's web form, opened in the browser, never fetched here
    wxString state;    // "looking up", "found", "none", ...
    // Which network or domain of the lookups the row names (for a host: which host).
    size_t index = 0;
    // A desk's key, the same for its row whenever the list is shown again;
    // empty on a host.
    wxString desk;
    // A desk with an e-mail can get a report; a tick starts on.
    bool reportable = false;
};
