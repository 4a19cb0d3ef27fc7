// The refresh of the local IANA registry files, the IPv4 address space and
// then the IPv6 unicast assignments: each download and its date comparison
// run on the check's thread; the questions, the new file names and the
// messages come back here.
#include "update/AppUpdates.h"

#include "core/iana/RegistryFile.h"
#include "core/prefs/Preferences.h"
#include "core/update/RegistryUpdate.h"
#include "core/update/UpdateSettings.h"
#include "gui/ProgramContext.h"
#include "gui/ProgressScope.h"
#include "gui/ShippedFiles.h"

#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/uri.h>

namespace {

using Family = IpAddress::Family;

// What differs between the two registries' checks.
struct RegistryKind {
    Family family;
    wxString dataFile;  // the name in force
    wxString url;
    const char* shipped;
    wxString what;  // in the messages: "IANA data file", "IANA IPv6 data file"
};

RegistryKind KindOf(Family family, const wxConfigBase& config) {
    if (family == Family::V6)
        return {family, ReadIpv6DataFile(config), ReadIpv6RegistryUrl(config), kShippedRegistry6Name,
                _("IANA IPv6 data file")};
    return {family, g_iniPrefs.String(IE_IANA_DATAFILE), g_iniPrefs.String(IE_IANA_URL), kShippedRegistryName,
            _("IANA data file")};
}

ProgressTexts IanaCheckTexts(const wxString& checking, const RegistryKind& kind) {
    return {checking, wxString::Format(_("Downloading the %s from %s"), kind.what, wxURI(kind.url).GetServer()),
            wxString::Format(_("Stop the check; the %s stays as it is"), kind.what)};
}

// Why the download did not arrive, for the log pane and the message box.
wxString NotDownloadedText(const RegistryCheckOutcome& outcome, const RegistryCheckRequest& request,
                           const wxString& what) {
    if (outcome.end == RegistryCheckEnd::NotSaved)
        return wxString::Format(_("The %s could not be saved in %s:\n%s"), what, request.configDir, outcome.problem);
    wxString why = outcome.problem;
    if (outcome.tooLarge)
        why = wxString::Format(_("it is larger than %s"), DownloadedText(request.limits.maxBytes, 0));
    else if (outcome.end == RegistryCheckEnd::HttpError)
        why = wxString::Format(_("the server answered with HTTP status %ld"), outcome.httpStatus);
    return wxString::Format(_("The %s could not be downloaded from %s:\n%s"), what, request.url, why);
}

}  // namespace

void AppUpdates::CheckIanaUpdate(bool quiet, IanaDone whenDone) {
    if (IsChecking())
        return;
    m_quiet = quiet;
    m_installed = {};
    m_currentNews.clear();
    m_otherNews = false;
    m_installedNote.clear();
    m_done = [this, whenDone = std::move(whenDone)] {
        if (whenDone)
            whenDone(m_installed);
    };
    CheckRegistry(Family::V4);
}

void AppUpdates::CheckRegistry(Family family) {
    const wxString& configDir = m_program.GetConfigDir();
    const RegistryKind kind = KindOf(family, *m_program.GetConfig());
    const wxString checking = _("Checking for IANA updates");
    m_listener.ShowUpdateStatus(checking);
    // The copy that comes with the program is the local one until the
    // first update, as for the WhoIs window.
    EnsureRegistryFile(configDir, kind.dataFile, FindShippedFile(kind.shipped));
    const LocalRegistry local = ReadLocalRegistry(configDir, kind.dataFile);
    RegistryCheckRequest request;
    request.family = family;
    request.configDir = configDir;
    request.url = kind.url;
    request.localDate = local.date;
    request.limits = ReadHttpLimits(*m_program.GetConfig());
    if (local.missing) {
        const wxString text = _("Can't find file: \n") + configDir + wxFILE_SEP_PATH + "\n    " + kind.dataFile +
                              _("\nWill try to obtain the latest version from IANA");
        if (wxMessageBox(text, _("Notice"), wxOK | wxCANCEL | wxICON_INFORMATION, &m_window) != wxOK) {
            EndRegistryCheck();
            return;
        }
        request.localDate = kMissingRegistryDate;
    }
    StartJob(IanaCheckTexts(checking, kind), checking,
             [this, request](const CancelFlag& cancel, const BackgroundTask::Post& post) {
                 const RegistryCheckOutcome outcome = RunRegistryCheck(request, cancel, ProgressPoster(post));
                 return BackgroundTask::GuiCall([this, outcome, request] { FinishRegistryCheck(outcome, request); });
             });
}

void AppUpdates::FinishRegistryCheck(const RegistryCheckOutcome& outcome, const RegistryCheckRequest& request) {
    CloseProgressWindow();
    const RegistryKind kind = KindOf(request.family, *m_program.GetConfig());
    if (outcome.end != RegistryCheckEnd::UpToDate)
        m_otherNews = true;
    switch (outcome.end) {
        case RegistryCheckEnd::Newer: {
            const wxString installed = InstallRegistryUpdate(outcome, request.family);
            (request.family == Family::V6 ? m_installed.v6 : m_installed.v4) = installed;
            break;
        }
        case RegistryCheckEnd::UpToDate:
            m_currentNews += wxString::Format(_("You have the latest %s!\n"), kind.what);
            break;
        case RegistryCheckEnd::Foreign:
            m_listener.LogUpdateLine(
                wxString::Format(_("The file downloaded from %s is not an %s"), request.url, kind.what));
            break;
        case RegistryCheckEnd::Unreachable:
        case RegistryCheckEnd::HttpError:
        case RegistryCheckEnd::NotSaved: {
            const wxString text = NotDownloadedText(outcome, request, kind.what);
            m_listener.LogUpdateLine(text);
            if (!m_quiet)
                wxMessageBox(text, _("Notice"), wxOK | wxICON_WARNING, &m_window);
            break;
        }
        case RegistryCheckEnd::Cancelled: EndCheck(); return;
    }
    if (request.family == Family::V4)
        CheckRegistry(Family::V6);
    else
        CheckDomainBootstrap();
}

void AppUpdates::EndRegistryCheck() {
    // Said only when every file is current: a file with other news has
    // had its question or its note already.
    if (!m_quiet && !m_otherNews && !m_currentNews.empty())
        wxMessageBox(m_currentNews, _("Notice!"), wxOK | wxICON_INFORMATION, &m_window);
    EndCheck();
}

wxString AppUpdates::InstallRegistryUpdate(const RegistryCheckOutcome& outcome, Family family) {
    const RegistryKind kind = KindOf(family, *m_program.GetConfig());
    const wxString question = wxString::Format(_("A new version of the %s is available!\n"), kind.what) +
                              outcome.localDate + _(" - Current file date\n") + outcome.downloadedDate +
                              _(" - New file date\n\n   Update?");
    if (wxMessageBox(question, _("Notice!"), wxYES_NO | wxICON_QUESTION, &m_window) != wxYES)
        return wxString();
    const RegistryInstallOutcome installed =
        InstallDownloadedRegistry(m_program.GetConfigDir(), outcome.downloadedDate, family);
    if (!installed.installed) {
        wxMessageBox(wxString::Format(_("The new %s could not be put in place as %s:\n%s\n"
                                        "Vantrel goes on using %s."),
                                      kind.what, installed.fileName, installed.problem, kind.dataFile),
                     _("Error"), wxOK | wxICON_ERROR, &m_window);
        return wxString();
    }
    // Only an installed file changes the name in force.
    if (family == Family::V6)
        StoreIpv6DataFile(*m_program.GetConfig(), installed.fileName);
    else
        g_iniPrefs.String(IE_IANA_DATAFILE) = installed.fileName;
    m_program.SaveSettings();
    const wxString done = family == Family::V6 ? _("Updated IANA IPv6 data") : _("Updated IANA data");
    m_installedNote = done;
    m_listener.ShowUpdateNote(done);
    m_listener.LogUpdateLine(done);
    wxMessageBox(done, _("Notice"), wxOK | wxICON_NONE, &m_window);
    return installed.fileName;
}
