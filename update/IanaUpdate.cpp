// The refresh of the local IANA registry file: the download and the date
// comparison run on the check's thread; the question, the new file name
// and the messages come back here.
#include "update/AppUpdates.h"

#include "core/iana/RegistryFile.h"
#include "core/prefs/Preferences.h"
#include "core/update/RegistryUpdate.h"
#include "gui/ProgramContext.h"
#include "gui/ProgressScope.h"
#include "gui/ShippedFiles.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/uri.h>

namespace {

ProgressTexts IanaCheckTexts(const wxString& checking, const wxString& url) {
    return {checking,
            wxString::Format(_("Downloading the IANA data file from %s"), wxURI(url).GetServer()),
            _("Stop the check; the IANA data file stays as it is")};
}

// Why the download did not arrive, for the log pane and the message box.
wxString NotDownloadedText(const RegistryCheckOutcome& outcome, const RegistryCheckRequest& request) {
    if (outcome.end == RegistryCheckEnd::NotSaved)
        return wxString::Format(_("The IANA data file could not be saved in %s:\n%s"), request.configDir,
                                outcome.problem);
    wxString why = outcome.problem;
    if (outcome.tooLarge)
        why = wxString::Format(_("it is larger than %s"), DownloadedText(request.limits.maxBytes, 0));
    else if (outcome.end == RegistryCheckEnd::HttpError)
        why = wxString::Format(_("the server answered with HTTP status %ld"), outcome.httpStatus);
    return wxString::Format(_("The IANA data file could not be downloaded from %s:\n%s"), request.url, why);
}

}  // namespace

void AppUpdates::CheckIanaUpdate(bool quiet, IanaDone whenDone) {
    if (IsChecking())
        return;
    const wxString& configDir = m_program.GetConfigDir();
    const wxString dataFile = g_iniPrefs.String(IE_IANA_DATAFILE);
    const wxString checking = _("Checking for IANA updates");
    m_listener.ShowUpdateStatus(checking);
    // The copy that comes with the program is the local one until the
    // first update, as for the WhoIs window.
    EnsureRegistryFile(configDir, dataFile, FindShippedFile(kShippedRegistryName));
    const LocalRegistry local = ReadLocalRegistry(configDir, dataFile);
    RegistryCheckRequest request;
    request.configDir = configDir;
    request.url = g_iniPrefs.String(IE_IANA_URL);
    request.localDate = local.date;
    request.limits = ReadHttpLimits(*m_program.GetConfig());
    if (local.missing) {
        const wxString text = _("Can't find file: \n") + configDir + wxFILE_SEP_PATH + "\n    " + dataFile +
                              _("\nWill try to obtain the latest version from IANA");
        if (wxMessageBox(text, _("Notice"), wxOK | wxCANCEL | wxICON_INFORMATION, &m_window) != wxOK) {
            m_listener.ShowUpdateStatus(wxString());
            if (whenDone)
                whenDone(wxString());
            return;
        }
        request.localDate = kMissingRegistryDate;
    }
    StartJob(
        IanaCheckTexts(checking, request.url), checking,
        [this, request, quiet](const CancelFlag& cancel, const BackgroundTask::Post& post) {
            const RegistryCheckOutcome outcome = RunRegistryCheck(request, cancel, ProgressPoster(post));
            return BackgroundTask::GuiCall([this, outcome, request, quiet] { FinishIanaUpdate(outcome, request, quiet); });
        },
        std::move(whenDone));
}

void AppUpdates::FinishIanaUpdate(const RegistryCheckOutcome& outcome, const RegistryCheckRequest& request,
                                  bool quiet) {
    CloseProgressWindow();
    wxString installed;
    switch (outcome.end) {
        case RegistryCheckEnd::Newer: installed = InstallIanaUpdate(outcome); break;
        case RegistryCheckEnd::UpToDate:
            if (!quiet)
                wxMessageBox(_("You have the latest IANA data file!\n"), _("Notice!"), wxOK | wxICON_INFORMATION,
                             &m_window);
            break;
        case RegistryCheckEnd::Foreign:
            m_listener.LogUpdateLine(
                wxString::Format(_("The file downloaded from %s is not an IANA data file"), request.url));
            break;
        case RegistryCheckEnd::Unreachable:
        case RegistryCheckEnd::HttpError:
        case RegistryCheckEnd::NotSaved: {
            const wxString text = NotDownloadedText(outcome, request);
            m_listener.LogUpdateLine(text);
            if (!quiet)
                wxMessageBox(text, _("Notice"), wxOK | wxICON_WARNING, &m_window);
            break;
        }
        case RegistryCheckEnd::Cancelled: break;
    }
    EndCheck(installed);
}

wxString AppUpdates::InstallIanaUpdate(const RegistryCheckOutcome& outcome) {
    const wxString question = _("A new version of the IANA data file is available!\n") + outcome.localDate +
                              _(" - Current file date\n") + outcome.downloadedDate +
                              _(" - New file date\n\n   Update?");
    if (wxMessageBox(question, _("Notice!"), wxYES_NO | wxICON_QUESTION, &m_window) != wxYES)
        return wxString();
    const RegistryInstallOutcome installed =
        InstallDownloadedRegistry(m_program.GetConfigDir(), outcome.downloadedDate);
    if (!installed.installed) {
        wxMessageBox(wxString::Format(_("The new IANA data file could not be put in place as %s:\n%s\n"
                                        "Vantrel goes on using %s."),
                                      installed.fileName, installed.problem, g_iniPrefs.String(IE_IANA_DATAFILE)),
                     _("Error"), wxOK | wxICON_ERROR, &m_window);
        return wxString();
    }
    g_iniPrefs.String(IE_IANA_DATAFILE) = installed.fileName;
    m_program.SaveSettings();
    m_listener.ShowUpdateNote(_("Updated IANA data"));
    m_listener.LogUpdateLine(_("Updated IANA data"));
    wxMessageBox(_("Updated IANA data"), _("Notice"), wxOK | wxICON_NONE, &m_window);
    return installed.fileName;
}
