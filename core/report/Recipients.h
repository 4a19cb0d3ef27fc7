// The recipients of a report, taken from the "To:" text.
#pragma once

#include <wx/string.h>

#include <optional>
#include <vector>

// With several recipients allowed, the pieces between ";" (or ","); each is
// trimmed and freed of angle brackets, and empty ones are dropped. Without,
// the whole text as one recipient, trimmed and freed of brackets.
std::vector<wxString> SplitRecipients(const wxString& text, bool several);

// The message for the first recipient that is not an e-mail address or
// cannot be given to a mail server (see EnvelopeAddressProblem); nothing
// when all are fine. The recipient is quoted shortened, its control and
// format characters shown by their numbers.
std::optional<wxString> RecipientRefusal(const std::vector<wxString>& recipients, bool several);

// The text up to its first line end (LF or CR LF). A lone CR stays in it,
// for the line-break check to refuse.
wxString FirstLine(const wxString& text);
