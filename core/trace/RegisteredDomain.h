// The registered domain of a host name ("mx2.mailbox.example" belongs to
// "mailbox.example", "a.b.example.co.uk" to "example.co.uk"), by the
// Public Suffix List as libpsl holds it: the newest copy the system has,
// else the one built into the library.
#pragma once

#include <wx/string.h>

// Empty for a name that is itself a public suffix, or no host name.
wxString RegisteredDomainOf(const wxString& hostName);
