/*
 * Checks a bare address for hidden characters, then for characters outside ASCII, then for length,
 * and returns the first problem as a translated phrase; an address without an "@" is not a problem
 * in itself.
 */
#include "core/smtp/EnvelopeAddress.h"

#include "core/text/VisibleText.h"

#include <wx/intl.h>

std::optional<wxString> EnvelopeAddressProblem(const wxString& address) {
    if (const std::optional<wxUniChar> hidden = FirstHiddenCharacter(address))
        return wxString::Format(_("it holds an invisible control or format character (%s)"),
                                CodePointName(*hidden));
    for (const wxUniChar c : address) {
        if (!c.IsAscii())
            return wxString::Format(_("it holds a character outside ASCII (%s, \"%s\"), and Vantrel sends "
                                      "only to plain ASCII addresses (a domain written in another script "
                                      "has an ASCII form beginning with \"xn--\")"),
                                    CodePointName(c), wxString(c));
    }
    // ASCII from here on: one character is one octet.
    const int at = address.Find('@', true);
    const size_t local = at == wxNOT_FOUND ? address.length() : static_cast<size_t>(at);
    const size_t domain = at == wxNOT_FOUND ? 0 : address.length() - local - 1;
    if (local > kMaxLocalPartOctets)
        return wxString::Format(_("the part before the \"@\" is %lu characters long, and mail servers take "
                                  "at most %lu"),
                                static_cast<unsigned long>(local), static_cast<unsigned long>(kMaxLocalPartOctets));
    if (domain > kMaxDomainOctets)
        return wxString::Format(_("the domain is %lu characters long, and mail servers take at most %lu"),
                                static_cast<unsigned long>(domain), static_cast<unsigned long>(kMaxDomainOctets));
    // Both parts can keep their limits and still be too long together: 64 + 1 + 255 is 320. The
    // two added characters are the angle brackets, so 254 is the longest address that passes.
    if (address.length() + 2 > kMaxPathOctets)
        return wxString::Format(_("it is %lu characters long, and mail servers take at most %lu"),
                                static_cast<unsigned long>(address.length()),
                                static_cast<unsigned long>(kMaxPathOctets - 2));
    return std::nullopt;
}
