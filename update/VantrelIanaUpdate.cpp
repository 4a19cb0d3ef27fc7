// The refresh of the local IANA registry file: the download and the date
// comparison run on the check's thread; the question, the new file name
// and the messages come back here.
#include "frame/MyFrame.h"

#include "app/ShippedFiles.h"
#include "app/Vantrel.h"
#include "core/iana/RegistryFile.h"
#include "core/prefs/Preferences.h"
#include "core/update/RegistryUpdate.h"
#include "dialogs/ProgressScope.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/uri.h>

namespace {

// How long "Updated IANA data" stays in the status bar.
constexpr int kUpdatedNoteMilliseconds = 50000;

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

void MyFrame::CheckIanaUpdate(bool quiet, std::function<void()> whenDone) {
    if (IsCheckingForUpdates())
        return;
    const wxString& configDir = wxGetApp().GetConfigDir();
    const wxString dataFile = g_iniPrefs.String(IE_IANA_DATAFILE);
    const wxString checking = _("Checking for IANA updates");
    SetStatusText(checking, 1);
    // The copy that comes with the program is the local one until the
    // first update, as for the WhoIs window.
    EnsureRegistryFile(configDir, dataFile, FindShippedFile(kShippedRegistryName));
    const LocalRegistry local = ReadLocalRegistry(configDir, dataFile);
    RegistryCheckRequest request;
    request.configDir = configDir;
    request.url = g_iniPrefs.String(IE_IANA_URL);
    request.localDate = local.date;
    request.limits = ReadHttpLimits(*wxGetApp().GetConfig());
    if (local.missing) {
        const wxString text = _("Can't find file: \n") + configDir + wxFILE_SEP_PATH + "\n    " + dataFile +
                              _("\nWill try to obtain the latest version from IANA");
        if (wxMessageBox(text, _("Notice"), wxOK | wxCANCEL | wxICON_INFORMATION, this) != wxOK) {
            SetStatusText(wxString(), 1);
            if (whenDone)
                whenDone();
            return;
        }
        request.localDate = kMissingRegistryDate;
    }
    StartUpdateJob(
        IanaCheckTexts(checking, request.url), checking,
        [this, request, quiet](const CancelFlag& cancel, const BackgroundTask::Post& post) {
            const RegistryCheckOutcome outcome = RunRegistryCheck(request, cancel, UpdateProgressPoster(post));
            return BackgroundTask::GuiCall([this, outcome, request, quiet] { FinishIanaUpdate(outcome, request, quiet); });
        },
        std::move(whenDone));
}

void MyFrame::FinishIanaUpdate(const RegistryCheckOutcome& outcome, const RegistryCheckRequest& request, bool quiet) {
    m_updateScope.reset();  // the windows take input again for the answers below
    bool updated = false;
    switch (outcome.end) {
        case RegistryCheckEnd::Newer: updated = InstallIanaUpdate(outcome); break;
        case RegistryCheckEnd::UpToDate:
            if (!quiet)
                wxMessageBox(_("You have the latest IANA data file!\n"), _("Notice!"), wxOK | wxICON_INFORMATION, this);
            break;
        case RegistryCheckEnd::Foreign:
            m_logPane->AppendText(wxString::Format(_("The file downloaded from %s is not an IANA data file"), request.url) + "\n");
            break;
        case RegistryCheckEnd::Unreachable:
        case RegistryCheckEnd::HttpError:
        case RegistryCheckEnd::NotSaved: {
            const wxString text = NotDownloadedText(outcome, request);
            m_logPane->AppendText(text + "\n");
            if (!quiet)
                wxMessageBox(text, _("Notice"), wxOK | wxICON_WARNING, this);
            break;
        }
        case RegistryCheckEnd::Cancelled: break;
    }
    EndUpdateCheck(updated);
}

// Asks whether to take the newer download; true when it became the local copy.
bool MyFrame::InstallIanaUpdate(const RegistryCheckOutcome& outcome) {
    const wxString question = _("A new version of the IANA data file is available!\n") + outcome.localDate +
                              _(" - Current file date\n") + outcome.downloadedDate + _(" - New file date\n\n   Update?");
    if (wxMessageBox(question, _("Notice!"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    const RegistryInstallOutcome installed = InstallDownloadedRegistry(wxGetApp().GetConfigDir(), outcome.downloadedDate);
    if (!installed.installed) {
        wxMessageBox(wxString::Format(_("The new IANA data file could not be put in place as %s:\n%s\n"
                                        "Vantrel goes on using %s."),
                                      installed.fileName, installed.problem, g_iniPrefs.String(IE_IANA_DATAFILE)),
                     _("Error"), wxOK | wxICON_ERROR, this);
        return false;
    }
    g_iniPrefs.String(IE_IANA_DATAFILE) = installed.fileName;
    wxGetApp().saveConfig(false);
    SetStatusText(_("Updated IANA data"), 1);
    m_statusTimer.StartOnce(kUpdatedNoteMilliseconds);
    m_logPane->AppendText(_("Updated IANA data") + "\n");
    wxMessageBox(_("Updated IANA data"), _("Notice"), wxOK | wxICON_NONE, this);
    return true;
}
