// The sender configuration dialog: a new sender profile, or the one the
// main window chose to edit. It checks the values and hands back the
// profile, the password typed (if any) and where the password is to be
// kept; the main window stores them. "Test" tries the account off the
// window's thread and tells what worked.
#pragma once

#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "core/report/SubmissionRequest.h"
#include "core/secret/DesktopKeyring.h"
#include "core/secret/SessionPasswords.h"
#include "gui/BackgroundTask.h"
#include "gui/MyBaseSenderDialog.h"

#include <optional>

// What the dialog works with, given when it opens.
struct SenderDialogSetup {
    std::optional<SenderProfile> edited;  // the stored profile to edit; a new one when none
    bool reportNumbersWanted = false;     // a report number is then required
    SubmissionSettings submission;        // for "Test"
    SessionPasswords typedPasswords;      // passwords typed this run, for "Test"
};

// What OK hands back.
struct SenderDialogResult {
    SenderProfile profile;   // checked; its passwordInKeyring says where the password is kept
    wxString oldLabel;       // the label the profile was stored under; empty for a new one
    wxString typedPassword;  // empty: the stored password stays
};

class MyDialogSenderOptions : public MyBaseSenderDialog {
public:
    MyDialogSenderOptions(wxWindow* parent, SenderDialogSetup setup);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // Valid after OK.
    const SenderDialogResult& Result() const { return m_result; }
    // True while "Test" is talking to the server.
    bool IsTesting() const { return m_testTask.IsRunning(); }

private:
    void OnSecurityChosen(wxCommandEvent& event) override;
    void OnTestAccount(wxCommandEvent& event) override;

    SenderProfile ProfileFromFields() const;
    // The password for a test without the keyring: typed into the dialog
    // or kept this run; empty when the account needs none.
    std::optional<wxString> KnownPassword(const SenderProfile& profile) const;
    // Tells that the test needs a typed password, and why the keyring
    // (when it was asked) did not give one.
    void AskForPassword(const std::optional<KeyringAnswer>& stored);
    void ShowTestResult(const SmtpSessionRequest& request, bool passed, const wxString& problem);
    // Laid out from what it shows, each time it opens.
    void FitToContent();

    const SenderDialogSetup m_setup;
    SenderDialogResult m_result;
    BackgroundTask m_testTask{*this};
};
