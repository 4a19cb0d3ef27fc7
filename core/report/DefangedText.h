// Links and names written so that no reader follows them by accident
// (hxxp://shop.example[.]biz/offer), as abuse desks expect them in the
// text of a report: a mail program makes no link of them.
#pragma once

#include <wx/string.h>

// The scheme's "tt" made "xx" (http, https) and every full stop of the
// host in brackets; the path, the query and the fragment are left as they
// are. A text with no scheme is taken as a host name.
wxString DefangedUrl(const wxString& url);

// Every full stop of the name in brackets: example[.]biz.
wxString DefangedHost(const wxString& host);
