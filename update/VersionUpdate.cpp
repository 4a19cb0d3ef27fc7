// The program version check: the question to the version-check address
// runs on the check's thread; what it found is told here.
#include "update/AppUpdates.h"

#include "core/update/UpdateSettings.h"
#include "core/update/VersionCheck.h"
#include "gui/ProgramContext.h"
#include "gui/ProgressScope.h"

#include <wx/msgdlg.h>
#include <wx/uri.h>

namespace {

// Closes both the "newer version" and the "no newer version" message, so the hint about automatic
// checks reads the same in each.
wxString OptionsNote() {
    return _("Please note:\n") + _("Automatic checking for updates at startup can be\n") +
           _("enabled or disabled in the 'Options' dialog");
}

wxString NewerVersionText(const ProgramVersion& offered, const wxString& downloadPage) {
    // The three %d take major, minor and build in that order: 3, 0 and 12 give "Version 3.0.12".
    wxString text = wxString::Format(_("Version %d.%d.%d is available for download!\n\n"), offered.major,
                                     offered.minor, offered.build);
    // The page is optional; without it the text goes straight from the version to the options
    // note.
    if (!downloadPage.empty())
        text += _("Visit: ") + "\"" + downloadPage + "\"" + _(" for the latest version\n\n");
    return text + OptionsNote();
}

// Why a check that ended without an answer failed; empty when it did not.
wxString FailureText(const VersionCheckOutcome& outcome, const wxString& address) {
    switch (outcome.end) {
        case VersionCheckEnd::Failed: {
            // The code comes first and the detail, if there is one, on a line of its own, so a
            // failure without detail leaves no blank line at the end.
            wxString why = wxString::Format(_("Got error %d from libcurl interface!"), static_cast<int>(outcome.curlCode));
            if (!outcome.detail.empty())
                why += "\n" + wxString::FromUTF8(outcome.detail);
            return wxString::Format(_("The version check failed: %s could not be asked.\n%s"), address, why);
        }
        case VersionCheckEnd::HttpError:
            return wxString::Format(_("The version check failed: the version check address %s answered with HTTP "
                                      "status %ld."),
                                    address, outcome.httpStatus);
        // An answer without a version counts as a failure, so it is reported for startup checks
        // too and is not mistaken for "no newer version".
        case VersionCheckEnd::Unreadable:
            return wxString::Format(_("The version check failed: the answer of %s names no version\n"
                                      "(it should read \"Latest Version: major.minor.build\")."),
                                    address);
        // These ends fall through to the empty string, which FinishVersionCheck takes as the sign
        // to go on to its other cases.
        case VersionCheckEnd::Cancelled:
        case VersionCheckEnd::NotNewer:
        case VersionCheckEnd::Newer: break;
    }
    return wxString();
}

}  // namespace

// Prepares the check on the calling thread and hands the request to a job; FinishVersionCheck gets
// the outcome afterwards. When a check is already running, the call does nothing and whenDone is
// not run.
void AppUpdates::CheckNewVersion(bool fromMenu, std::function<void()> whenDone) {
    if (IsChecking())
        return;
    // Cleared only after the guard above, so a refused call leaves the running check's note
    // untouched.
    m_installedNote.clear();
    const wxConfigBase& config = *m_program.GetConfig();
    const VersionCheckAddresses addresses = ReadVersionCheckAddresses(config);
    if (addresses.address.empty()) {
        if (fromMenu)
            wxMessageBox(_("No address for the version check is set.\n"
                           "It is the setting Address of the group [VersionCheck] in Vantrel.ini."),
                         _("Notice"), wxOK | wxICON_INFORMATION, &m_window);
        // The callback has not been stored in m_done yet, so this early exit has to run it
        // directly.
        if (whenDone)
            whenDone();
        return;
    }
    const wxString checking = _("Checking for a newer version");
    const ProgressTexts texts{checking,
                              wxString::Format(_("Asking %s for the latest version of Vantrel"),
                                               wxURI(addresses.address).GetServer()),
                              _("Stop the check")};
    // StartJob does not take the callback, so it is stored beforehand; it must be in place before
    // the job can end.
    m_done = std::move(whenDone);
    StartJob(
        texts, checking,
        [this, addresses, limits = ReadHttpLimits(config), fromMenu](const CancelFlag& cancel,
                                                                     const BackgroundTask::Post& post) {
            // Blocks the job's thread, not the windows, until the request ends or cancel stops it.
            const VersionCheckOutcome outcome =
                RunVersionCheck(addresses.address, limits, OwnProgramVersion(), cancel, ProgressPoster(post));
            // Showing boxes is GUI work, so the job returns it as a GuiCall, with copies of the
            // outcome and addresses that outlive the job.
            return BackgroundTask::GuiCall([this, outcome, addresses, fromMenu] {
                FinishVersionCheck(outcome, addresses, fromMenu);
            });
        });
}

void AppUpdates::FinishVersionCheck(const VersionCheckOutcome& outcome, const VersionCheckAddresses& addresses,
                                    bool fromMenu) {
    // The progress window goes first, so that it does not stand over the message boxes below.
    CloseProgressWindow();
    // Failures are logged and shown whether or not the menu asked. Of the other ends, Newer is
    // also told every time, NotNewer only for a menu check, and Cancelled matches no branch and
    // stays silent.
    if (const wxString failure = FailureText(outcome, addresses.address); !failure.empty()) {
        m_listener.LogUpdateLine(failure);
        wxMessageBox(failure, _("Error"), wxOK | wxICON_ERROR, &m_window);
    } else if (outcome.end == VersionCheckEnd::Newer) {
        wxMessageBox(NewerVersionText(outcome.offered, addresses.downloadPage), _("Notice"), wxOK | wxICON_NONE,
                     &m_window);
    } else if (outcome.end == VersionCheckEnd::NotNewer && fromMenu) {
        wxMessageBox(_("No newer version found!\n") + _("You are using the latest version available.") + "\n\n" +
                         OptionsNote(),
                     _("Notice"), wxOK | wxICON_NONE, &m_window);
    }
    // Every outcome reaches this line, including the silent ones, and only after its box has been
    // closed.
    EndCheck();
}
