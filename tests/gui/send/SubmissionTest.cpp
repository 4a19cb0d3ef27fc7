// Sending through an account as mail clients do: STARTTLS or TLS, a login
// whose password lives in the desktop keyring (or, without one, is asked
// for once per run), certificates checked, and a report that can be
// cancelled at any step.
#include "SendFixture.h"

#include "app/MyApp.h"
#include "core/report/SenderProfile.h"
#include "core/secret/DesktopKeyring.h"
#include "gui/MyProgressWindow.h"
#include "support/FakeSmtpServer.h"
#include "support/PrivateKeyring.h"

#include <wx/button.h>

namespace {

const char* const kUser = "rita";
const char* const kPassword = "s3cret-pass";

wxString RunningMessage(const SmtpPeer& peer) { return peer.Error(); }

}  // namespace

class SubmissionTest : public SendFixture {
protected:
    void TrustTheTestAuthority(const SmtpPeer& peer) {
        wxGetApp().GetConfig()->Write("/Tls/CaFile", wxString::FromUTF8(peer.CaFile()));
    }
    // Under the key of the stored profile "Home": its server, port, security and user.
    void StorePasswordInTheKeyring(const wxString& password) {
        ASSERT_TRUE(m_keyring.Running()) << m_keyring.Error();
        const PasswordKey key = PasswordKeyOf(ReadSenderProfile(*wxGetApp().GetConfig(), "Home"));
        ASSERT_EQ(StorePassword(key, password).status, KeyringAnswer::Status::Done);
    }
    void ExpectNoFileHoldsThePassword() {
        EXPECT_TRUE(NoFileHolds(ConfigDir(), kPassword));
        EXPECT_FALSE(Controls().LogPane()->GetValue().Contains(kPassword));
    }

    PrivateKeyring m_keyring;
};

TEST_F(SubmissionTest, StartTlsWithTheKeyringsPasswordAndTlsWithATypedOneDeliver) {
    SmtpPeer startTls({SmtpPeerOptions::Security::StartTls, kUser, kPassword});
    ASSERT_TRUE(startTls.Running()) << RunningMessage(startTls);
    TrustTheTestAuthority(startTls);
    StoreAccount(startTls.Port(), SmtpSecurity::StartTls, kUser, true);
    StorePasswordInTheKeyring(kPassword);
    FillComposer();

    ClickSend();  // no question: the keyring has the password

    ASSERT_EQ(startTls.Mails().size(), 1u);
    EXPECT_EQ(StoredReportNumber(), "ABC124");
    EXPECT_TRUE(ReportLog().Contains("STARTTLS\r\nreceived: 220")) << ReportLog();
    EXPECT_TRUE(ReportLog().Contains("AUTH PLAIN ********\r\nreceived: 235")) << ReportLog();

    SmtpPeer tls({SmtpPeerOptions::Security::Tls, kUser, kPassword});
    ASSERT_TRUE(tls.Running()) << RunningMessage(tls);
    TrustTheTestAuthority(tls);
    StoreAccount(tls.Port(), SmtpSecurity::Tls, kUser, false);
    FillComposer();
    wxTEST_DIALOG(ClickSend(), ExpectPassword(kPassword));
    FillComposer();
    ClickSend();  // kept for this run: not asked again

    EXPECT_EQ(tls.Mails().size(), 2u);
    EXPECT_EQ(StoredReportNumber(), "ABC125");  // the account was stored anew with ABC123
    ExpectNoFileHoldsThePassword();
}

TEST_F(SubmissionTest, WithoutAKeyringThePasswordIsAskedForAndKeptForTheRunOnly) {
    PrivateKeyring noKeyring(false);  // the keyring goes away; the bus stays
    SmtpPeer peer({SmtpPeerOptions::Security::StartTls, kUser, kPassword});
    ASSERT_TRUE(peer.Running()) << RunningMessage(peer);
    TrustTheTestAuthority(peer);
    StoreAccount(peer.Port(), SmtpSecurity::StartTls, kUser, true);
    FillComposer();

    wxTEST_DIALOG(ClickSend(), ExpectPassword(kPassword));
    ASSERT_EQ(peer.Mails().size(), 1u);
    FillComposer();
    ClickSend();
    EXPECT_EQ(peer.Mails().size(), 2u);
    ExpectNoFileHoldsThePassword();
}

// The keyring is asked off the window's thread, in the sending window: one
// that hangs can be cancelled at once, and one that never answers leads,
// after its bound, to the password question as when no keyring is there.
// The only Secret Service on the test's bus is one that never answers.
class HungKeyringTest : public SendFixture {
protected:
    HungKeyring m_hung;
};

TEST_F(HungKeyringTest, ASendCanBeCancelledAndEndsInThePasswordQuestion) {
    ASSERT_TRUE(m_hung.Running()) << m_hung.Error();
    SmtpPeer peer({SmtpPeerOptions::Security::StartTls, kUser, kPassword});
    ASSERT_TRUE(peer.Running()) << RunningMessage(peer);
    wxGetApp().GetConfig()->Write("/Tls/CaFile", wxString::FromUTF8(peer.CaFile()));
    StoreAccount(peer.Port(), SmtpSecurity::StartTls, kUser, true);
    FillComposer();
    const Kept before = Snapshot();

    PressSend();
    EXPECT_EQ(Controls().StatusText(1), "Asking the desktop keyring for the password ...");
    // The window goes on handling its events while the keyring is silent.
    EXPECT_FALSE(WaitFor([this] { return !Frame()->IsSending(); }, std::chrono::seconds(1)));
    ASSERT_TRUE(ClickSendingCancel());
    EXPECT_TRUE(WaitFor([this] { return !Frame()->IsSending(); }, std::chrono::seconds(4)));
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_EQ(Controls().StatusText(0), "Report not sent: ABC123");
    ExpectNothingRecorded(before);

    wxTEST_DIALOG(
        {
            PressSend();
            EXPECT_TRUE(WaitFor([&] { return peer.Mails().size() == 1 && !Frame()->IsSending(); },
                                kKeyringBound + std::chrono::seconds(30)));
        },
        ExpectPassword(kPassword, wxID_OK, "The desktop keyring did not answer within 15 seconds."));
    EXPECT_EQ(StoredReportNumber(), "ABC124");
    EXPECT_TRUE(NoFileHolds(ConfigDir(), kPassword));
}

struct RefusedCase {
    const char* name;
    SmtpPeerOptions::Security server;
    SmtpSecurity client;
    const char* storedPassword;
    bool trusted;
    const char* told;
};

TEST_F(SubmissionTest, RefusedSubmissionsTellWhyAndRecordNothing) {
    const RefusedCase cases[] = {
        {"wrong password", SmtpPeerOptions::Security::StartTls, SmtpSecurity::StartTls, "guessed", true,
         "The server 127.0.0.1 did not accept the user name or password."},
        {"untrusted certificate", SmtpPeerOptions::Security::Tls, SmtpSecurity::Tls, kPassword, false,
         "The certificate of 127.0.0.1 could not be trusted"},
        {"a login without encryption", SmtpPeerOptions::Security::None, SmtpSecurity::None, kPassword, true,
         "Choose STARTTLS (usually port 587) or TLS (usually port 465) for this sender"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpPeer peer({c.server, kUser, kPassword});
        ASSERT_TRUE(peer.Running()) << RunningMessage(peer);
        wxGetApp().GetConfig()->Write("/Tls/CaFile", c.trusted ? wxString::FromUTF8(peer.CaFile()) : wxString());
        StoreAccount(peer.Port(), c.client, kUser, true);
        StorePasswordInTheKeyring(c.storedPassword);
        FillComposer();
        const Kept before = Snapshot();

        wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_OK, c.told));

        ExpectNothingRecorded(before);
        EXPECT_TRUE(peer.Mails().empty());
        EXPECT_TRUE(ReportLog().Contains(c.told)) << ReportLog();
        EXPECT_TRUE(Controls().LogPane()->GetValue().Contains(c.told));
    }
}

// Cancel pressed once the server took the report (while its goodbye is
// awaited) cannot take the report back: what the session made of it
// decides, and the report is recorded as sent.
TEST_F(SubmissionTest, CancelAfterTheServerAcceptedTheReportRecordsItAsSent) {
    FakeSmtpServer server;
    server.Set("QUIT", FakeSmtpServer::Answer::Silence());
    StoreProfile("127.0.0.1", server.Port());
    FillComposer();

    PressSend();
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedSoFar().find("QUIT") != std::string::npos; }));
    ASSERT_TRUE(Frame()->IsSending());
    ASSERT_TRUE(ClickSendingCancel());

    EXPECT_TRUE(WaitFor([this] { return !Frame()->IsSending(); }, std::chrono::seconds(4)));
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_EQ(StoredReportNumber(), "ABC124");
    EXPECT_TRUE(IpLog().EndsWith(",ABC123,abuse@example.net,192.0.2.7\r\n")) << IpLog();
    const wxString pane = Controls().LogPane()->GetValue();
    EXPECT_TRUE(pane.Contains("**Success ")) << pane;
    EXPECT_FALSE(pane.Contains("**Cancelled ")) << pane;
    EXPECT_EQ(Controls().StatusText(0), "Sent report: ABC123");
    EXPECT_EQ(Controls().StatusText(1), "");
}

TEST_F(SubmissionTest, CancelDuringASilentServerEndsAtOnceAndRecordsNothing) {
    FakeSmtpServer silent;
    silent.Set("MAIL", FakeSmtpServer::Answer::Silence());
    wxGetApp().GetConfig()->Write("/SmtpTimeout/Reply", 60L);
    StoreProfile("127.0.0.1", silent.Port());
    FillComposer();
    const Kept before = Snapshot();

    PressSend();
    MyProgressWindow* window = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (wxWindow* top : wxTopLevelWindows)
            window = window ? window : dynamic_cast<MyProgressWindow*>(top);
            return window != nullptr;
    }));
    EXPECT_FALSE(Frame()->IsEnabled());
    auto* cancel = wxStaticCast(window->FindWindow(wxID_CANCEL), wxButton);
    ASSERT_TRUE(cancel->IsEnabled());
    // The server now stays silent after MAIL FROM.
    ASSERT_TRUE(WaitFor([this] { return ReportLog().Contains("MAIL FROM:<me@example.org>\r\n"); }));

    const auto pressed = std::chrono::steady_clock::now();
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);

    // The session lets go of the server within one wait slice, and its end
    // gives the windows back.
    EXPECT_TRUE(WaitFor([this] { return !Frame()->IsSending(); }, std::chrono::seconds(2)));
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_NE(silent.ReceivedAfterClose(std::chrono::seconds(2)).find("MAIL FROM"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(2));
    YieldToEvents();
    ExpectNothingRecorded(before);
    EXPECT_TRUE(Controls().LogPane()->GetValue().Contains("**Cancelled ")) << Controls().LogPane()->GetValue();
    EXPECT_EQ(Controls().StatusText(0), "Report not sent: ABC123");
    EXPECT_EQ(Controls().StatusText(1), "");
}
