// The IMAP account whose folder is opened: taken from a sender profile (its
// server name and login fill the fields, which stay editable) or set for
// the account alone. OK checks the values; the caller stores what the
// dialog hands back and asks for the password.
#pragma once

#include "core/mailbox/ImapAccountSettings.h"
#include "core/report/SenderProfile.h"
#include "gui/MyBaseDialogImapAccount.h"

#include <vector>

class MyDialogImapAccount : public MyBaseDialogImapAccount {
public:
    MyDialogImapAccount(wxWindow* parent, const ImapAccountSettings& settings, std::vector<SenderProfile> profiles);

    bool TransferDataFromWindow() override;

    // What OK took.
    const ImapAccountSettings& GetSettings() const { return m_settings; }

private:
    void OnProfileChosen(wxCommandEvent& event);
    void OnSecurityChosen(wxCommandEvent& event);
    ImapSecurity ChosenSecurity() const;

    std::vector<SenderProfile> m_profiles;
    ImapAccountSettings m_settings;
};
