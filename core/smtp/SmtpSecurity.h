// How the connection to the mail server is protected, and the port that
// goes with each choice unless the provider says otherwise.
#pragma once

#include <wx/string.h>

#include <cstdint>

enum class SmtpSecurity {
    None,      // plain text all the way
    StartTls,  // plain, then switched to TLS by STARTTLS before anything else
    Tls,       // TLS from the first byte
};

constexpr uint16_t DefaultPortFor(SmtpSecurity security) {
    switch (security) {
    case SmtpSecurity::StartTls: return 587;
    case SmtpSecurity::Tls: return 465;
    case SmtpSecurity::None: break;
    }
    return 25;
}

// The names under which the security choice is stored and shown: "None",
// "STARTTLS", "TLS". A name that is none of them (in any letter case)
// reads as None.
wxString SecurityName(SmtpSecurity security);
SmtpSecurity SecurityFromName(const wxString& name);
