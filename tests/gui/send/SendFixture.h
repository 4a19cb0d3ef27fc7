// A running Vantrel with a sender profile, a filled composer and a real
// SMTP server on loopback, for the tests of the "Send" command.
#pragma once

#include "GuiTest.h"

#include "FrameControls.h"
#include "FrameProbe.h"
#include "core/smtp/SmtpSecurity.h"
#include "support/SmtpPeer.h"

#include <wx/string.h>
#include <wx/textdlg.h>

#include <chrono>

class SendFixture : public VantrelGuiTest {
protected:
    void SetUp() override;

    // The profile "Home": server, port, From values, BCC, organization and
    // report number; written straight into the configuration file.
    void StoreProfile(const wxString& server, unsigned port, const wxString& reportNumber = "ABC123");
    // "Home" as a submission account: security, login, keyring.
    void StoreAccount(unsigned port, SmtpSecurity security, const wxString& user, bool passwordInKeyring);
    // Selects "Home", fills "To:", the abuse address, the second subject,
    // the preamble and the message, and sets the reported address.
    void FillComposer(const wxString& recipients = "abuse@example.net");
    void FillComposer(const wxString& recipients, const wxString& message);
    // Presses "&Send" and waits until the session has ended.
    void ClickSend();
    // Presses "&Send" and returns while the report may be on its way.
    void PressSend();
    // Clicks Cancel of the window shown while the report is on its way;
    // false when no such window stands.
    bool ClickSendingCancel();

    wxString StoredReportNumber() const;
    wxString ReportLog() const;
    wxString IpLog() const;

    // What a failed send must leave as it was.
    struct Kept {
        wxString recipients, abuseAddress, reportNumber;
        int subject, preamble;
    };
    Kept Snapshot() const;
    // Nothing of the report was recorded and the composer kept its fields.
    void ExpectNothingRecorded(const Kept& before);

    FrameControls Controls() const { return FrameControls(Frame()); }
    // For what no user sees: the draft, the status timer.
    FrameProbe Probe() const { return FrameProbe(Frame()); }

    SmtpPeer m_peer;
};

// The labels of every window inside `window`, a line each.
inline wxString LabelsWithin(wxWindow* window) {
    wxString text;
    for (wxWindow* child : window->GetChildren())
        text += child->GetLabel() + "\n" + LabelsWithin(child);
    return text;
}

// Expects the password prompt, its text holding `told` (when given), and
// types `password` into it.
class ExpectPassword : public wxExpectModalBase<wxPasswordEntryDialog, ExpectPassword> {
public:
    explicit ExpectPassword(const wxString& password, int answer = wxID_OK, const wxString& told = wxString())
        : m_password(password), m_answer(answer), m_told(told) {}

protected:
    int OnInvoked(wxPasswordEntryDialog* dialog) const override {
        if (!m_told.empty()) {
            const wxString text = LabelsWithin(dialog);
            EXPECT_TRUE(text.Contains(m_told)) << text;
        }
        dialog->SetValue(m_password);
        return m_answer;
    }

private:
    wxString m_password;
    int m_answer;
    wxString m_told;
};

// True when no file below folder holds text.
bool NoFileHolds(const wxString& folder, const wxString& text);
