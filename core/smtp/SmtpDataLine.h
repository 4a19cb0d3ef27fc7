// One piece of the mail text written between DATA and the end of the data.
#pragma once

#include <wx/string.h>

struct SmtpDataLine {
    wxString text;      // the exact text written, line ends included
    wxString progress;  // when not empty: shown as progress before writing
};
