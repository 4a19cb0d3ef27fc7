// A typed or stored text that holds a line break would add a command or a
// header to the mail. Such a report is refused before anything is sent.
#pragma once

#include "core/report/ReportFields.h"

#include <wx/string.h>

#include <optional>

bool HasLineBreak(const wxString& text);

// The message naming the first field of the report that holds a CR or LF;
// nothing when every field is clean. The message body is not checked: its
// lines are split and written one by one.
std::optional<wxString> LineBreakRefusal(const ReportFields& fields);
