// The last step of the registry check: IANA's RDAP bootstrap file for
// domains, downloaded and judged on the check's thread; what became of it
// is said here.
#include "update/AppUpdates.h"

#include "core/iana/RegistryFile.h"
#include "core/sites/DomainBootstrap.h"
#include "core/sites/DomainBootstrapUpdate.h"
#include "core/update/UpdateSettings.h"
#include "gui/ProgramContext.h"
#include "gui/ProgressScope.h"
#include "gui/ShippedFiles.h"

#include <wx/confbase.h>
#include <wx/msgdlg.h>
#include <wx/uri.h>

#include <algorithm>

namespace {

// Why the file did not arrive or could not be kept; empty when it did.
wxString FailureText(const DomainBootstrapCheck& check, const wxString& url, const wxString& configDir,
                     const wxConfigBase& config) {
    const wxString what = _("RDAP bootstrap file for domains");
    switch (check.download) {
        case DomainBootstrapDownload::Unreachable: {
            const wxString why = check.tooLarge ? wxString::Format(_("it is larger than %s"),
                                                                   DownloadedText(std::min(ReadHttpLimits(config).maxBytes, kMaxDomainBootstrapBytes), 0))
                                                : check.problem;
            return wxString::Format(_("The %s could not be downloaded from %s:\n%s"), what, url, why);
        }
        case DomainBootstrapDownload::HttpError:
            return wxString::Format(_("The %s could not be downloaded from %s:\n%s"), what, url,
                                    wxString::Format(_("the server answered with HTTP status %ld"), check.httpStatus));
        case DomainBootstrapDownload::Answered:
        case DomainBootstrapDownload::Cancelled:
            break;
    }
    if (check.update.end == DomainBootstrapUpdateEnd::NotSaved)
        return wxString::Format(_("The %s could not be saved in %s:\n%s"), what, configDir, check.update.problem);
    return wxString();
}

}  // namespace

void AppUpdates::CheckDomainBootstrap() {
    const wxString& configDir = m_program.GetConfigDir();
    const wxString url = ReadDomainBootstrapUrl(*m_program.GetConfig());
    const HttpLimits limits = ReadHttpLimits(*m_program.GetConfig());
    // The copy that comes with the program is the local one until the
    // first update, so a download is judged against what the lookups read.
    EnsureRegistryFile(configDir, kDomainBootstrapName, FindShippedFile(kDomainBootstrapName));
    const wxString checking = _("Checking for IANA updates");
    const ProgressTexts texts{checking,
                              wxString::Format(_("Downloading the RDAP bootstrap file for domains from %s"),
                                               wxURI(url).GetServer()),
                              _("Stop the check; the RDAP bootstrap file for domains stays as it is")};
    StartJob(texts, checking, [this, configDir, url, limits](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        const DomainBootstrapCheck check = RefreshDomainBootstrap(configDir, url, limits, cancel, ProgressPoster(post));
        return BackgroundTask::GuiCall([this, check, url] { FinishDomainBootstrapCheck(check, url); });
    });
}

void AppUpdates::FinishDomainBootstrapCheck(const DomainBootstrapCheck& check, const wxString& url) {
    CloseProgressWindow();
    if (check.download == DomainBootstrapDownload::Cancelled) {
        EndCheck();
        return;
    }
    const wxString failure = FailureText(check, url, m_program.GetConfigDir(), *m_program.GetConfig());
    if (!failure.empty()) {
        m_otherNews = true;
        m_listener.LogUpdateLine(failure);
        if (!m_quiet)
            wxMessageBox(failure, _("Notice"), wxOK | wxICON_WARNING, &m_window);
    } else if (check.update.end == DomainBootstrapUpdateEnd::Foreign) {
        m_otherNews = true;
        m_listener.LogUpdateLine(wxString::Format(_("The file downloaded from %s is not an RDAP bootstrap file "
                                                    "for domains: %s"),
                                                  url, check.update.problem));
    } else if (check.update.end == DomainBootstrapUpdateEnd::Installed) {
        const wxString done = _("Updated the RDAP bootstrap file for domains");
        m_listener.LogUpdateLine(wxString::Format(_("%s (published %s)"), done, check.update.downloadedPublication));
        if (m_installedNote.empty()) {
            m_installedNote = done;
            m_listener.ShowUpdateNote(done);
        }
    }
    EndRegistryCheck();
}
