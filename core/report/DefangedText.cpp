#include "core/report/DefangedText.h"

namespace {

// The scheme as no reader takes it for one it opens.
wxString DefangedScheme(const wxString& scheme) {
    const wxString lower = scheme.Lower();
    if (lower == "http" || lower == "https")
        return "hxxp" + lower.Mid(4);
    if (lower == "ftp")
        return "fxp";
    return scheme;
}

}  // namespace

wxString DefangedHost(const wxString& host) {
    wxString written = host;
    written.Replace(".", "[.]");
    return written;
}

wxString DefangedUrl(const wxString& url) {
    const size_t separator = url.find("://");
    const size_t hostStart = separator == wxString::npos ? 0 : separator + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == wxString::npos)
        hostEnd = url.length();
    const wxString scheme = separator == wxString::npos ? wxString() : DefangedScheme(url.Left(separator)) + "://";
    return scheme + DefangedHost(url.Mid(hostStart, hostEnd - hostStart)) + url.Mid(hostEnd);
}
