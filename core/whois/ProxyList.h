// The configured WhoIs servers ("proxies"): one group per server below
// "/Proxy", named by the server's name, holding its host as "Proxy". The
// WhoIs window lists the hosts; a host finds its group by equal text.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <optional>

class wxConfigBase;

// The hosts of all servers, in the file's order (empty ones too).
wxArrayString ProxyHosts(wxConfigBase& config);
// The name of the first server whose host is exactly `host`.
std::optional<wxString> ProxyNameOf(wxConfigBase& config, const wxString& host);
// Writes (or overwrites) the server `name` and flushes.
void StoreProxy(wxConfigBase& config, const wxString& name, const wxString& host);
// Removes the first server whose host is exactly `host` (its group goes
// when it is left empty) and flushes; false when none has that host.
bool DeleteProxyByHost(wxConfigBase& config, const wxString& host);

// Why the editor cannot store a name and host (already trimmed), or
// nothing when it can: both are needed, a line feed would break the
// file's line, and a name must stay one group directly below "/Proxy".
std::optional<wxString> ProxyEditRefusal(const wxString& name, const wxString& host);

// The text without blanks (the space character only) at either end.
wxString TrimBlanks(const wxString& text);
