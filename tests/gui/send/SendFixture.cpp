#include "SendFixture.h"

#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "gui/Ids.h"

#include <wx/dir.h>
#include <wx/filename.h>

const char* const kMessage = "Received: from [192.0.2.7]\n.\n..two dots\nlast line";

void SendFixture::SetUp() {
    VantrelGuiTest::SetUp();
    ASSERT_TRUE(m_peer.Running()) << m_peer.Error();
    ASSERT_TRUE(StartVantrel());
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = true;
    g_iniPrefs.Bool(IE_DISPLAY_SMTP_MESSAGES) = true;
    // Automatic munging is read from the file; these tests send the message as pasted.
    wxGetApp().GetConfig()->Write("/AutoMungeOnSend/Wanted", false);
}

void SendFixture::StoreProfile(const wxString& server, unsigned port, const wxString& reportNumber) {
    SenderProfile profile;
    profile.label = "Home";
    profile.smtp = server;
    profile.port = wxString::Format("%u", port);
    profile.fromAddress = "me@example.org";
    profile.fromName = "Rita Reporter";
    profile.bcc = "copy@example.org";
    profile.organization = "Example Org";
    profile.reportNumber = reportNumber;
    StoreSenderProfile(*wxGetApp().GetConfig(), profile, wxString(), true);
    if (Controls().SenderBox()->FindString("Home") == wxNOT_FOUND)
        Controls().SenderBox()->Append("Home");
}

void SendFixture::StoreAccount(unsigned port, SmtpSecurity security, const wxString& user, bool passwordInKeyring) {
    StoreProfile("127.0.0.1", port);
    SenderProfile profile = ReadSenderProfile(*wxGetApp().GetConfig(), "Home");
    profile.security = security;
    profile.user = user;
    profile.passwordInKeyring = passwordInKeyring;
    StoreSenderProfile(*wxGetApp().GetConfig(), profile, "Home", true);
}

void SendFixture::FillComposer(const wxString& recipients) { FillComposer(recipients, kMessage); }

void SendFixture::FillComposer(const wxString& recipients, const wxString& message) {
    const FrameControls probe = Controls();
    probe.SenderBox()->SetStringSelection("Home");
    probe.ToField()->ChangeValue(recipients);
    probe.AbuseField()->ChangeValue("abuse@example.net");
    if (probe.Subjects()->GetCount() < 2)
        probe.Subjects()->Append("Second subject");
    probe.Subjects()->SetSelection(1);
    if (probe.Preambles()->IsEmpty())
        probe.Preambles()->Append("Spam from your network");
    probe.Preambles()->SetSelection(0);
    Frame()->ShowMessage(message);
    Probe().SourceAddress() = "192.0.2.7";
}

void SendFixture::PressSend() {
    wxCommandEvent click(wxEVT_BUTTON, ID_SEND);
    click.SetEventObject(Controls().SendButton());
    Controls().SendButton()->GetEventHandler()->ProcessEvent(click);
}

bool SendFixture::ClickSendingCancel() {
    auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_CANCEL, Frame()));
    if (!cancel || !cancel->IsShownOnScreen())
        return false;
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
    return true;
}

void SendFixture::ClickSend() {
    PressSend();
    // The session runs on its own thread; its end comes back as an event.
    EXPECT_TRUE(WaitFor([this] { return !Frame()->IsSending(); }, std::chrono::seconds(60)));
}

wxString SendFixture::StoredReportNumber() const {
    return wxGetApp().GetConfig()->Read("/Sender/Home/ReportNmbr", wxString());
}

wxString SendFixture::ReportLog() const { return ReadFileText(ConfigDir() + "/VantrelLog.log"); }

wxString SendFixture::IpLog() const { return ReadFileText(ConfigDir() + "/VantrelIpLog.log"); }

SendFixture::Kept SendFixture::Snapshot() const {
    const FrameControls probe = Controls();
    return {probe.ToField()->GetValue(), probe.AbuseField()->GetValue(), StoredReportNumber(),
            probe.Subjects()->GetSelection(), probe.Preambles()->GetSelection()};
}

void SendFixture::ExpectNothingRecorded(const Kept& before) {
    const Kept now = Snapshot();
    EXPECT_EQ(now.reportNumber, before.reportNumber);
    EXPECT_EQ(now.recipients, before.recipients);
    EXPECT_EQ(now.abuseAddress, before.abuseAddress);
    EXPECT_EQ(now.subject, before.subject);
    EXPECT_EQ(now.preamble, before.preamble);
    EXPECT_FALSE(wxFileName::FileExists(ConfigDir() + "/VantrelIpLog.log"));
    EXPECT_TRUE(m_peer.Mails().empty());
    EXPECT_FALSE(Controls().LogPane()->GetValue().Contains("**Success"));
}

bool NoFileHolds(const wxString& folder, const wxString& text) {
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& file : files) {
        if (ReadFileText(file).Contains(text)) {
            ADD_FAILURE() << file.utf8_string() << " holds the text";
            return false;
        }
    }
    return !files.empty();
}
