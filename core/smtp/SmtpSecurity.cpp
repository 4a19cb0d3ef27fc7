/*
 * Translates the security setting to the word it is stored under and back; an unknown or misspelt
 * word turns into None, which means no encryption.
 */
#include "core/smtp/SmtpSecurity.h"

wxString SecurityName(SmtpSecurity security) {
    switch (security) {
    case SmtpSecurity::StartTls: return "STARTTLS";
    case SmtpSecurity::Tls: return "TLS";
    case SmtpSecurity::None: break;
    }
    return "None";
}

SmtpSecurity SecurityFromName(const wxString& name) {
    if (name.IsSameAs("STARTTLS", false))
        return SmtpSecurity::StartTls;
    if (name.IsSameAs("TLS", false))
        return SmtpSecurity::Tls;
    return SmtpSecurity::None;
}
