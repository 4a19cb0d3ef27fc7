// Whether an address can be given to a mail server as this program writes
// it: in MAIL FROM and RCPT TO, and in the "To:" header of a mail whose
// headers are plain ASCII. The program speaks no SMTPUTF8 (RFC 6531/6532),
// so an address must be ASCII; it must show what it is (no control or
// format characters); and it must fit the limits of RFC 5321, section
// 4.5.3.1, which servers enforce.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>

constexpr size_t kMaxLocalPartOctets = 64;
constexpr size_t kMaxDomainOctets = 255;
constexpr size_t kMaxPathOctets = 256;  // the address with its angle brackets

// How much of an address a message quotes: enough to recognise it, and a
// line of a message box at most.
constexpr size_t kQuotedAddressChars = 80;

// Why address (bare, without angle brackets) cannot be given to the
// server, in words that follow "it cannot be used: "; nothing when it can.
std::optional<wxString> EnvelopeAddressProblem(const wxString& address);
