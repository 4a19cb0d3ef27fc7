// The text of a report mail: the header lines in their fixed order, the
// empty line, the summary block about the spam's source, the preamble, the
// divider and the message (a profile that sends ARF gets the
// machine-readable report instead, see ArfReport.h). Every line ends in
// CR LF. Header text that is not plain ASCII goes in encoded words; a body
// that is not short-lined ASCII goes as quoted-printable UTF-8, so every
// server takes it and no line of the spam is cut. The transport doubles a
// leading full stop itself.
#pragma once

#include "core/report/ReportFields.h"
#include "core/smtp/SmtpDataLine.h"

#include <wx/string.h>

#include <vector>

// The mail text in writing order; the progress texts mark where the
// headers, the subject and the preamble begin.
std::vector<SmtpDataLine> ComposeReport(const ReportFields& fields);

// Header values both report formats write alike: the "To:" addresses, and
// the X-Mailer name with the program's version.
wxString JoinedAddresses(const std::vector<wxString>& addresses);
wxString MailerName(const ProgramVersion& version);

// The lines of a text, split at CR LF, CR or LF; a text ending in a line
// end has an empty last line, and an empty text is one empty line.
std::vector<wxString> SplitLines(const wxString& text);

// True when the message holds nothing but blanks and empty lines.
bool IsBlankMessage(const wxString& body);
