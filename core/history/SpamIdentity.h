// What makes a spam the same spam when it comes back: its Message-ID, and
// a digest of its body normalised so that a new paste of it matches.
//
// The digest is SHA-256 of the body only: the header is left out because
// each delivery writes its own (Received lines, Delivered-To, the
// filters' X- fields, a different Return-Path), and the copy of the same
// spam in another mailbox or pasted again differs there first. In the
// body, line ends are made LF (a paste, a file and a mail client each keep
// their own), blanks at the end of a line are dropped (mail programs and
// clipboards drop or add them), and empty lines at the start and the end
// are dropped. Nothing else is changed: the spam's own text decides.
#pragma once

#include <wx/string.h>

struct SpamIdentity {
    wxString messageId;      // as the header writes it, without angle brackets; empty when none
    wxString contentDigest;  // hex SHA-256; empty when the body is empty
};

SpamIdentity IdentifySpam(const wxString& message);
