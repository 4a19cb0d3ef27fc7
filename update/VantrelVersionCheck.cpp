// The program version check: the question to the version-check address
// runs on the check's thread; what it found is told here.
#include "frame/MyFrame.h"

#include "app/Vantrel.h"
#include "core/update/VersionCheck.h"
#include "dialogs/ProgressScope.h"

#include <wx/msgdlg.h>
#include <wx/uri.h>

namespace {

wxString OptionsNote() {
    return _("Please note:\n") + _("Automatic checking for updates at startup can be\n") +
           _("enabled or disabled in the 'Options' dialog");
}

// Builds the text from top to bottom: version, optional page, options note. The numbers fill the
// pattern in the order major, minor, build, so 2, 1 and 7 read "Version 2.1.7 is available for
// download!".
wxString NewerVersionText(const ProgramVersion& offered, const wxString& downloadPage) {
    wxString text = wxString::Format(_("Version %d.%d.%d is available for download!\n\n"), offered.major,
                                     offered.minor, offered.build);
    // With no download page set, the whole "Visit:" sentence is left out, so that no empty pair of
    // quotes appears.
    if (!downloadPage.empty())
        text += _("Visit: ") + "\"" + downloadPage + "\"" + _(" for the latest version\n\n");
    return text + OptionsNote();
}

}  // namespace

// Runs on the GUI thread up to StartUpdateJob and returns while the check is still going on. The
// result arrives later in FinishVersionCheck. A call during a running check returns at once and
// does not run its whenDone.
void MyFrame::CheckNewVersion(bool fromMenu, std::function<void()> whenDone) {
    if (IsCheckingForUpdates())
        return;
    const wxConfigBase& config = *wxGetApp().GetConfig();
    const VersionCheckAddresses addresses = ReadVersionCheckAddresses(config);
    if (addresses.address.empty()) {
        if (fromMenu)
            wxMessageBox(_("No address for the version check is set.\n"
                           "It is the setting Address of the group [VersionCheck] in Vantrel.ini."),
                         _("Notice"), wxOK | wxICON_INFORMATION, this);
        // No job starts on this path, so EndUpdateCheck will not run the callback and it is called
        // here. The test is needed because calling an empty std::function throws; the menu passes
        // none.
        if (whenDone)
            whenDone();
        return;
    }
    const wxString checking = _("Checking for a newer version");
    const ProgressTexts texts{checking,
                              wxString::Format(_("Asking %s for the latest version of Vantrel"),
                                               wxURI(addresses.address).GetServer()),
                              _("Stop the check")};
    // The limits are read while the lambda is being built, still on the calling thread, so the job
    // carries its own values and never touches config.
    StartUpdateJob(
        texts, checking,
        [this, addresses, limits = ReadHttpLimits(config), fromMenu](const CancelFlag& cancel,
                                                                     const BackgroundTask::Post& post) {
            // Runs on the job's thread. The progress poster keeps a reference to post, so it may
            // be used only while this job call lasts.
            const VersionCheckOutcome outcome =
                RunVersionCheck(addresses.address, limits, OwnProgramVersion(), cancel, UpdateProgressPoster(post));
            // The outcome is copied into the returned call because the job's local variables are
            // gone by the time FinishVersionCheck runs.
            return BackgroundTask::GuiCall([this, outcome, addresses, fromMenu] {
                FinishVersionCheck(outcome, addresses, fromMenu);
            });
        },
        std::move(whenDone));
}

void MyFrame::FinishVersionCheck(const VersionCheckOutcome& outcome, const VersionCheckAddresses& addresses,
                                 bool fromMenu) {
    m_updateScope.reset();  // the windows take input again for the answers below
    bool newer = false;
    switch (outcome.end) {
        // The detail text goes to the log pane only; the box shows just the numeric curl code.
        case VersionCheckEnd::Failed:
            m_logPane->AppendText(
                wxString::Format(_("Version check at %s: %s"), addresses.address, wxString::FromUTF8(outcome.detail)) +
                "\n");
            wxMessageBox(wxString::Format(_("Got error %d from libcurl interface!"), static_cast<int>(outcome.curlCode)),
                         _("Error"), wxOK | wxICON_NONE, this);
            break;
        case VersionCheckEnd::HttpError:
            wxMessageBox(wxString::Format(_("The version check address %s answered with HTTP status %ld."),
                                          addresses.address, outcome.httpStatus),
                         _("Error"), wxOK | wxICON_NONE, this);
            break;
        case VersionCheckEnd::Newer:
            newer = true;
            wxMessageBox(NewerVersionText(outcome.offered, addresses.downloadPage), _("Notice"), wxOK | wxICON_NONE,
                         this);
            break;
        // Returns before the "no newer version" box, since a cancelled check has found out
        // nothing.
        case VersionCheckEnd::Cancelled: EndUpdateCheck(); return;
        case VersionCheckEnd::Unreadable:
        case VersionCheckEnd::NotNewer: break;
    }
    if (fromMenu && !newer)
        wxMessageBox(_("No newer version found!\n") + _("You are using the latest version available.") + "\n\n" +
                         OptionsNote(),
                     _("Notice"), wxOK | wxICON_NONE, this);
    // Comes after the modal boxes, so whenDone runs only once the user has closed them.
    EndUpdateCheck();
}

void MyFrame::OnCheckForUpdates(wxCommandEvent& event) {
    CheckNewVersion(true);
    event.Skip();
}
