// The sender configuration dialog: creates a sender profile or edits the
// one selected in the main window, checks the values and stores them; the
// password goes to the desktop keyring, never to the configuration file.
// "Test" tries the account off the GUI thread and tells what worked.
#pragma once

#include "app/BackgroundTask.h"
#include "core/prefs/Preferences.h"
#include "gui/MyBaseSenderDialog.h"

#include <optional>

class MyFrame;
struct SenderProfile;
struct SmtpSessionRequest;

class MyDialogSenderOptions : public MyBaseSenderDialog {
public:
    // isEdit: edit the sender selected in the main window's sender box.
    MyDialogSenderOptions(MyFrame* parent, bool isEdit);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The working copy of the preferences: taken by the caller before the
    // dialog is shown, copied back after OK.
    PrefTable& WorkingPrefs() { return m_prefs; }
    // The name as stored, the first line of the "Name:" field.
    wxString GetSenderName() const { return m_name->GetLineText(0); }
    // True while "Test" is talking to the server.
    bool IsTesting() const { return m_testTask.IsRunning(); }

private:
    void OnSecurityChosen(wxCommandEvent& event) override;
    void OnTestAccount(wxCommandEvent& event) override;

    SenderProfile ProfileFromFields() const;
    // Stores or forgets the password as the fields say; false (after
    // telling the user) when the dialog must stay open.
    bool KeepPassword(const SenderProfile& profile);
    // The password for a test: typed, kept this run, or in the keyring.
    std::optional<wxString> TestPassword(const SenderProfile& profile);
    void ShowTestResult(const SmtpSessionRequest& request, bool passed, const wxString& problem);

    MyFrame* m_frame;
    bool m_isEdit;
    wxString m_oldLabel;
    PrefTable m_prefs;
    BackgroundTask m_testTask{*this};
};
