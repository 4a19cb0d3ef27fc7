// A WhoIs results text for the benchmarks: registry answers one after
// another, as the results keep every lookup, with an abuse contact, other
// addresses, "whois" and "Referral" words and a postmaster every few lines.
#pragma once

#include <wx/string.h>

#include <cstddef>

// Results of about `bytes` bytes of UTF-8.
inline wxString WhoisSample(size_t bytes) {
    wxString text;
    size_t utf8Bytes = 0;
    auto add = [&](const wxString& line) {
        text += line;
        utf8Bytes += line.utf8_str().length();
    };
    for (int n = 0; utf8Bytes < bytes; ++n) {
        add(wxString::Format("Waiting for Whois server whois.ripe.net ...WhoIs Session started: 15/12/26 07:08:%02d. "
                             "+++++++++++++++\nContacting Whois proxy: whois.ripe.net at 193.0.6.135\n",
                             n % 60));
        add("% This is the RIPE Database query service.\n% The objects are in RPSL format.\n\n");
        add(wxString::Format("%% Abuse contact for '192.0.%d.0 - 192.0.%d.255' is 'abuse@provider%d.example'\n\n",
                             n % 250, n % 250, n));
        add(wxString::Format("inetnum:        192.0.%d.0 - 192.0.%d.255\nnetname:        NET-%d\n", n % 250, n % 250, n));
        add(wxString::FromUTF8("descr:          Provider AG, Z\xC3\xBCrich\ncountry:        CH\n"));
        add("admin-c:        PA123-RIPE\ntech-c:         PA123-RIPE\nstatus:         ASSIGNED PA\n");
        add(wxString::Format("e-mail:         noc@provider%d.example\nabuse-mailbox:  abuse@provider%d.example\n", n, n));
        add("remarks:        Referral to whois.example.net; write to postmaster@provider.example\n");
        add("remarks:        hostmaster contact for DNS matters only\nsource:         RIPE # Filtered\n");
        add("\nClosing connection\nWhoIs Session Closed: 15/12/26 07:08:45. +++++++++++++++\n");
    }
    return text;
}
