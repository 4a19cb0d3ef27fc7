// "My mail hosts": the hosts that take in the user's mail, so that the
// search for a spam's source passes over their Received lines. Kept in the
// configuration file as one comma-separated line:
//   [MailHosts]
//   List=mx1.example.net, mail.example.net, 192.0.2.25, 198.51.100.0/24, 2001:db8:5::/48
// A host name stands for that host and every host below it
// ("example.net" takes in "mx1.example.net"); an address for itself; a
// range in CIDR form for every address in it.
#pragma once

#include "core/net/IpAddress.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class wxConfigBase;

class MailHosts {
public:
    MailHosts() = default;

    // The entries of one line; commas, semicolons and blanks part them.
    // Entries that are no host name, address or range are left out and,
    // when `refused` is given, listed there as typed.
    static MailHosts Parse(const wxString& line, std::vector<wxString>* refused = nullptr);

    bool IsEmpty() const { return m_names.empty() && m_ranges.empty(); }
    // True for a listed name and any host below it (case does not count).
    bool HasName(const wxString& hostName) const;
    bool HasAddress(const IpAddress& address) const;

    // The entries as they are stored: "mx1.example.net, 192.0.2.0/24".
    wxString Text() const;

private:
    std::vector<wxString> m_names;  // lower case
    std::vector<IpRange> m_ranges;
    std::vector<wxString> m_entries;  // in the order given, as stored
};

MailHosts ReadMailHosts(const wxConfigBase& config);
void StoreMailHosts(wxConfigBase& config, const MailHosts& hosts);

// For the options window: why the typed line cannot be stored as it is
// (the entries that are none of the three kinds), or nothing.
std::optional<wxString> MailHostsProblem(const wxString& line);
