#include "core/sites/DomainBootstrapUpdate.h"

#include "core/sites/DomainBootstrap.h"
#include "core/update/RegistryUpdate.h"

#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/file.h>

#include <algorithm>

const char* const kDomainBootstrapName = "dns.json";
const char* const kDomainBootstrapUrl = "https://data.iana.org/rdap/dns.json";

wxString ReadDomainBootstrapUrl(const wxConfigBase& config) {
    const wxString url = config.Read("/IANA/DnsURL", wxString()).Strip(wxString::both);
    return url.empty() ? wxString(kDomainBootstrapUrl) : url;
}

bool IsBootstrapPublication(const wxString& text) {
    if (text.length() < 20 || !ParseRegistryDate(text.Left(10)) || text[10] != 'T' || !text.EndsWith("Z"))
        return false;
    const wxString time = text.Mid(11, 8);
    for (size_t i = 0; i < time.length(); ++i)
        if (i == 2 || i == 5 ? time[i] != ':' : !(time[i] >= '0' && time[i] <= '9'))
            return false;
    return time.Left(2) < "24" && time.Mid(3, 2) < "60" && time.Mid(6, 2) < "61";
}

DomainBootstrapUpdate InstallDomainBootstrap(const wxString& configDir, std::string_view downloaded) {
    DomainBootstrapUpdate update;
    const DomainBootstrapReading reading = ReadDomainBootstrap(downloaded, CancelFlag());
    if (!reading.bootstrap) {
        update.problem = reading.problem;
        return update;
    }
    update.downloadedPublication = reading.bootstrap->Publication();
    if (!IsBootstrapPublication(update.downloadedPublication)) {
        update.problem = _("its publication is no date and time");
        return update;
    }
    const wxString path = wxFileName(configDir, kDomainBootstrapName).GetFullPath();
    if (const DomainBootstrapReading local = ReadDomainBootstrapFile(path); local.bootstrap)
        update.localPublication = local.bootstrap->Publication();
    if (IsBootstrapPublication(update.localPublication) &&
        update.localPublication.Left(19) >= update.downloadedPublication.Left(19)) {
        update.end = DomainBootstrapUpdateEnd::NotNewer;
        return update;
    }
    wxTempFile file(path);
    if (!file.IsOpened() || !file.Write(downloaded.data(), downloaded.size()) || !file.Commit()) {
        update.end = DomainBootstrapUpdateEnd::NotSaved;
        update.problem = wxString::Format(_("%s could not be written"), path);
        return update;
    }
    update.end = DomainBootstrapUpdateEnd::Installed;
    return update;
}

DomainBootstrapCheck RefreshDomainBootstrap(const wxString& configDir, const wxString& url, HttpLimits limits,
                                            const CancelFlag& cancel, const HttpGetRequest::Progress& progress) {
    limits.maxBytes = std::min(limits.maxBytes, kMaxDomainBootstrapBytes);
    const HttpGetRequest download(url, limits, cancel, progress);
    DomainBootstrapCheck check;
    check.httpStatus = download.HttpStatus();
    check.tooLarge = download.TooLarge();
    if (download.Cancelled()) {
        check.download = DomainBootstrapDownload::Cancelled;
    } else if (download.Result() != CURLE_OK) {
        check.download = DomainBootstrapDownload::Unreachable;
        check.problem = wxString::FromUTF8(download.Detail());
    } else if (!download.Answered()) {
        check.download = DomainBootstrapDownload::HttpError;
    } else {
        check.download = DomainBootstrapDownload::Answered;
        check.update = InstallDomainBootstrap(configDir, download.Body());
    }
    return check;
}
