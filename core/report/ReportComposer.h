// The text of a report mail: the header lines in their fixed order, the
// empty line, the preamble, the divider and the message. Every line ends in
// CR LF, and a line that begins with a full stop gets a second one, so no
// text of the report can end the mail data early.
#pragma once

#include "core/report/ReportFields.h"
#include "core/smtp/SmtpDataLine.h"

#include <wx/string.h>

#include <vector>

// The mail text in writing order. The "From:" line is marked not logged;
// the progress texts mark where the headers, the subject and the preamble
// begin.
std::vector<SmtpDataLine> ComposeReport(const ReportFields& fields);

// The line with one more full stop in front when it begins with one.
wxString DotStuffed(const wxString& line);

// The lines of a text, split at CR LF, CR or LF; a text ending in a line
// end has an empty last line, and an empty text is one empty line.
std::vector<wxString> SplitLines(const wxString& text);
