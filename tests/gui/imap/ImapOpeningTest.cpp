// File > Open IMAP Folder... against a real Dovecot on loopback: the
// account dialog, the password from the private keyring or asked, the
// server's folders offered Junk first, the chosen folder listed, what goes
// wrong said in a message box, and Cancel while a long folder is listed.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "ShownWindows.h"
#include "app/MyApp.h"
#include "batch/BatchWindow.h"
#include "core/mailbox/ImapAccountSettings.h"
#include "core/report/SenderProfile.h"
#include "core/secret/DesktopKeyring.h"
#include "dialogs/MyDialogImapAccount.h"
#include "frame/ImapOpening.h"
#include "gui/Ids.h"
#include "send/SendFixture.h"
#include "support/CaseName.h"
#include "support/DovecotPeer.h"
#include "support/LoopbackSocket.h"
#include "support/PrivateKeyring.h"

#include <wx/choicdlg.h>
#include <wx/listbox.h>

#include <functional>
#include <optional>
#include <ostream>

namespace {

const wxString kPassword = wxString::FromUTF8(DovecotPeer::kPassword);
constexpr std::chrono::seconds kServerBound{60};

// Fills the account dialog as a user would, through its controls and
// their handlers, then presses OK (the dialog takes the values) or answer.
class ExpectImapAccount : public wxExpectModalBase<MyDialogImapAccount, ExpectImapAccount> {
public:
    using Fill = std::function<void(MyDialogImapAccount&)>;
    explicit ExpectImapAccount(Fill fill, int answer = wxID_OK) : m_fill(std::move(fill)), m_answer(answer) {}

protected:
    int OnInvoked(MyDialogImapAccount* dialog) const override {
        m_fill(*dialog);
        if (m_answer != wxID_OK)
            return m_answer;
        EXPECT_TRUE(dialog->TransferDataFromWindow());
        return wxID_OK;
    }

private:
    Fill m_fill;
    int m_answer;
};

void Choose(wxChoice* choice, const wxString& item) {
    ASSERT_TRUE(choice->SetStringSelection(item)) << item;
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(chosen);
}

// The account set for itself alone: server, security (and so its port), user.
ExpectImapAccount::Fill AccountAlone(const ImapAccount& account) {
    return [account](MyDialogImapAccount& dialog) {
        Choose(dialog.GetProfileChoice(), _("(this account alone)"));
        dialog.GetServerField()->ChangeValue(account.server);
        Choose(dialog.GetSecurityChoice(), account.security == ImapSecurity::Imaps ? "IMAPS (TLS)" : "STARTTLS");
        dialog.GetPortField()->ChangeValue(wxString::Format("%u", static_cast<unsigned>(account.port)));
        dialog.GetUserField()->ChangeValue(account.user);
    };
}

// Expects the folder chooser, checks what it offers first and preselects,
// and chooses `chosen`.
class ExpectFolders : public wxExpectModalBase<wxSingleChoiceDialog, ExpectFolders> {
public:
    ExpectFolders(const wxString& offeredFirst, const wxString& chosen) : m_first(offeredFirst), m_chosen(chosen) {}

protected:
    int OnInvoked(wxSingleChoiceDialog* dialog) const override {
        wxListBox* list = nullptr;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* box = dynamic_cast<wxListBox*>(child))
                list = box;
        EXPECT_NE(list, nullptr);
        if (!list)
            return wxID_CANCEL;
        EXPECT_EQ(list->GetString(0), m_first);
        EXPECT_EQ(dialog->GetSelection(), 0);
        const int chosen = list->FindString(m_chosen, true);
        EXPECT_NE(chosen, wxNOT_FOUND) << m_chosen;
        dialog->SetSelection(chosen);
        return wxID_OK;
    }

private:
    wxString m_first, m_chosen;
};

// What the opening tells the window that owns it.
struct Heard : ImapOpeningListener {
    void ImapFolderListed(Mailbox listed) override { mailbox = std::move(listed); }
    void ImapOpeningStatus(const wxString& text) override { status = text; }

    std::optional<Mailbox> mailbox;
    wxString status;
};

}  // namespace

class ImapOpeningTest : public VantrelGuiTest {
protected:
    void SetUp() override {
        VantrelGuiTest::SetUp();
        ASSERT_TRUE(m_keyring.Running()) << m_keyring.Error();
        ASSERT_TRUE(m_server.Running()) << m_server.Error();
        ASSERT_TRUE(StartVantrel());
        TrustTheTestAuthority(m_server);
    }

    static void TrustTheTestAuthority(const DovecotPeer& server) {
        wxGetApp().GetConfig()->Write("/Tls/CaFile", server.Account(ImapSecurity::Imaps).caFile);
    }

    // "Home": the test server's host and login, its SMTP password in the keyring.
    static void StoreProfileWithKeyringPassword() {
        SenderProfile profile;
        profile.label = "Home";
        profile.smtp = "127.0.0.1";
        profile.port = "465";
        profile.security = SmtpSecurity::Tls;
        profile.user = DovecotPeer::kUser;
        profile.passwordInKeyring = true;
        profile.fromAddress = "me@example.org";
        StoreSenderProfile(*wxGetApp().GetConfig(), profile, wxString(), true);
        ASSERT_EQ(StorePassword(PasswordKeyOf(profile), kPassword).status, KeyringAnswer::Status::Done);
    }

    // Starts the opening and waits until it has ended, one way or another.
    static void OpenAndWait(ImapOpening& opening, const Heard& heard) {
        opening.Start();
        EXPECT_TRUE(WaitFor([&] { return heard.mailbox.has_value() || !opening.IsBusy(); }, kServerBound));
    }

    PrivateKeyring m_keyring;
    DovecotPeer m_server;
    SessionPasswords m_typed;
    Heard m_heard;
};

class ImapSecurityTest : public ImapOpeningTest, public ::testing::WithParamInterface<ImapSecurity> {};

TEST_P(ImapSecurityTest, JunkOfAProfilesAccountOpensWithTheKeyringsPassword) {
    StoreProfileWithKeyringPassword();
    const ImapAccount account = m_server.Account(GetParam());
    ImapOpening opening(*Frame(), wxGetApp(), m_typed, m_heard);
    // No password is asked for: the keyring's entry of the profile serves
    // the same host and user.
    wxTEST_DIALOG(OpenAndWait(opening, m_heard),
                  ExpectImapAccount([account](MyDialogImapAccount& dialog) {
                      Choose(dialog.GetProfileChoice(), "Home");
                      EXPECT_EQ(dialog.GetServerField()->GetValue(), "127.0.0.1");
                      EXPECT_EQ(dialog.GetUserField()->GetValue(), DovecotPeer::kUser);
                      Choose(dialog.GetSecurityChoice(),
                             account.security == ImapSecurity::Imaps ? "IMAPS (TLS)" : "STARTTLS");
                      EXPECT_EQ(dialog.GetPortField()->GetValue(),
                                wxString::Format("%u", static_cast<unsigned>(DefaultPortFor(account.security))));
                      dialog.GetPortField()->ChangeValue(wxString::Format("%u", static_cast<unsigned>(account.port)));
                  }),
                  ExpectFolders("Junk", "Junk"));

    ASSERT_TRUE(m_heard.mailbox.has_value()) << m_heard.status;
    const Mailbox& junk = *m_heard.mailbox;
    EXPECT_EQ(junk.kind, MailboxKind::Imap);
    EXPECT_EQ(junk.path, "Junk");
    ASSERT_EQ(junk.entries.size(), DovecotPeer::JunkFixtures().size());
    for (const MailboxEntry& entry : junk.entries) {
        EXPECT_NE(entry.uid, 0u);
        EXPECT_FALSE(entry.fields.subject.empty());
        EXPECT_TRUE(entry.problem.empty()) << entry.problem;
    }
    EXPECT_EQ(junk.entries.back().fields.subject.utf8_string(), "Grüße aus der Spam-Küche");
    ASSERT_NE(junk.imap, nullptr);
    EXPECT_EQ(junk.imap->account.password, kPassword);

    // The account is stored for the next time, without its password.
    const ImapAccountSettings stored = ReadImapSettings(*wxGetApp().GetConfig());
    EXPECT_EQ(stored.profile, "Home");
    EXPECT_EQ(stored.port, account.port);
    EXPECT_EQ(stored.security, account.security);
    EXPECT_TRUE(NoFileHolds(ConfigDir(), kPassword));
    EXPECT_FALSE(opening.IsBusy());
    EXPECT_TRUE(Frame()->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Securities, ImapSecurityTest, ::testing::Values(ImapSecurity::Imaps, ImapSecurity::StartTls),
                         [](const ::testing::TestParamInfo<ImapSecurity>& info) {
                             return std::string(info.param == ImapSecurity::Imaps ? "IMAPS" : "STARTTLS");
                         });

TEST_F(ImapOpeningTest, TheMenuOpensTheDialogWithTheStoredAccountAndTheFolderInABatchWindow) {
    ImapAccountSettings settings;
    const ImapAccount account = m_server.Account(ImapSecurity::StartTls);
    settings.server = account.server;
    settings.port = account.port;
    settings.security = ImapSecurity::StartTls;
    settings.user = account.user;
    StoreImapSettings(*wxGetApp().GetConfig(), settings);
    wxCommandEvent menu(wxEVT_MENU, ID_OPEN_IMAP_FOLDER);
    wxTEST_DIALOG(
        {
            Frame()->GetEventHandler()->ProcessEvent(menu);
            EXPECT_TRUE(WaitFor([] { return ShownTopWindow<BatchWindow>() != nullptr; }, kServerBound));
        },
        ExpectImapAccount([&](MyDialogImapAccount& dialog) {
            EXPECT_EQ(dialog.GetProfileChoice()->GetSelection(), 0);
            EXPECT_EQ(dialog.GetServerField()->GetValue(), account.server);
            EXPECT_EQ(dialog.GetSecurityChoice()->GetSelection(), 1);
            EXPECT_EQ(dialog.GetPortField()->GetValue(), wxString::Format("%u", static_cast<unsigned>(account.port)));
            EXPECT_EQ(dialog.GetUserField()->GetValue(), account.user);
            EXPECT_TRUE(dialog.GetKeepPasswordBox()->GetValue());
        }),
        ExpectPassword(kPassword), ExpectFolders("Junk", "Spam"));
    BatchWindow* batch = ShownTopWindow<BatchWindow>();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->Batch().Source().kind, MailboxKind::Imap);
    EXPECT_EQ(batch->Batch().Source().path, "Spam");
    EXPECT_EQ(batch->Batch().Size(), 1u);
    EXPECT_TRUE(WaitFor([batch] { return !batch->IsFindingSources(); }, kServerBound));
}

TEST_F(ImapOpeningTest, AnAccountDialogWithoutServerSaysSoAndKeepsTheStoredAccount) {
    wxTEST_DIALOG(
        {
            MyDialogImapAccount dialog(Frame(), ImapAccountSettings{}, {});
            dialog.GetServerField()->ChangeValue("  ");
            dialog.GetUserField()->ChangeValue("rita");
            EXPECT_FALSE(dialog.TransferDataFromWindow());
            dialog.GetServerField()->ChangeValue(" imap.example.org ");
            Choose(dialog.GetSecurityChoice(), "STARTTLS");
            EXPECT_EQ(dialog.GetPortField()->GetValue(), "143");  // the usual port follows the security
            ASSERT_TRUE(dialog.TransferDataFromWindow());
            EXPECT_EQ(dialog.GetSettings().server, "imap.example.org");
            EXPECT_EQ(dialog.GetSettings().port, kImapStartTlsPort);
            EXPECT_EQ(dialog.GetSettings().security, ImapSecurity::StartTls);
            EXPECT_TRUE(dialog.GetSettings().profile.empty());
        },
        ExpectMessage(wxID_OK, "Please enter the IMAP server's name."));
}

TEST_F(ImapOpeningTest, APasswordTypedOnceIsKeptInTheKeyringUnderTheImapAccount) {
    const ImapAccount account = m_server.Account(ImapSecurity::Imaps);
    {
        ImapOpening opening(*Frame(), wxGetApp(), m_typed, m_heard);
        wxTEST_DIALOG(OpenAndWait(opening, m_heard), ExpectImapAccount(AccountAlone(account)),
                      ExpectPassword(kPassword, wxID_OK), ExpectFolders("Junk", "Junk"));
        ASSERT_TRUE(m_heard.mailbox.has_value()) << m_heard.status;
        ASSERT_TRUE(WaitFor([&] { return m_keyring.Lookup("127.0.0.1", DovecotPeer::kUser).has_value(); }));
        EXPECT_EQ(*m_keyring.Lookup("127.0.0.1", DovecotPeer::kUser), DovecotPeer::kPassword);
    }
    // Another run, with nothing typed yet: the keyring answers, nobody is asked.
    SessionPasswords nextRun;
    Heard heard;
    ImapOpening opening(*Frame(), wxGetApp(), nextRun, heard);
    wxTEST_DIALOG(OpenAndWait(opening, heard), ExpectImapAccount([](MyDialogImapAccount&) {}),
                  ExpectFolders("Junk", "Junk"));
    EXPECT_TRUE(heard.mailbox.has_value()) << heard.status;
}

enum class Failure { WrongPassword, CertificateRefused, NoStartTls, Unreachable };

struct FailureCase {
    const char* name;
    Failure failure;
    const char* told;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ImapFailureTest : public ImapOpeningTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ImapFailureTest, IsSaidPlainlyAndNothingIsKept) {
    const FailureCase& c = GetParam();
    ImapAccount account = m_server.Account(ImapSecurity::StartTls);
    wxString typed = kPassword;
    std::optional<DovecotPeer> plain;
    switch (c.failure) {
        case Failure::WrongPassword: typed = "not the password"; break;
        case Failure::CertificateRefused: wxGetApp().GetConfig()->DeleteEntry("/Tls/CaFile"); break;
        case Failure::NoStartTls:
            plain.emplace(0, true);
            ASSERT_TRUE(plain->Running()) << plain->Error();
            account = plain->Account(ImapSecurity::StartTls);
            break;
        case Failure::Unreachable: account.port = FreeLoopbackPort(); break;
    }
    ImapOpening opening(*Frame(), wxGetApp(), m_typed, m_heard);
    wxTEST_DIALOG(OpenAndWait(opening, m_heard), ExpectImapAccount(AccountAlone(account)), ExpectPassword(typed),
                  ExpectMessage(wxID_OK, wxString::FromUTF8(c.told)));
    EXPECT_FALSE(m_heard.mailbox.has_value());
    EXPECT_EQ(m_heard.status, "The IMAP folder could not be opened");
    // A password the server did not take is neither kept nor stored.
    EXPECT_FALSE(m_typed.Find(ImapPasswordKey(ReadImapSettings(*wxGetApp().GetConfig()), std::nullopt).key));
    EXPECT_FALSE(m_keyring.Lookup("127.0.0.1", DovecotPeer::kUser).has_value());
    EXPECT_TRUE(Frame()->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ImapFailureTest,
    ::testing::Values(
        FailureCase{"wrong password", Failure::WrongPassword,
                    "the server refused the login: check the user name and the password"},
        FailureCase{"certificate refused", Failure::CertificateRefused, "the server's certificate is not trusted"},
        FailureCase{"no STARTTLS", Failure::NoStartTls,
                    "the server offers no STARTTLS, and the program does not log in without TLS"},
        FailureCase{"unreachable", Failure::Unreachable, "cannot connect to the server"}),
    CaseName());

TEST_F(ImapOpeningTest, CancelWhileALongFolderIsListedLeavesNothingOpen) {
    DovecotPeer bulk(3000);
    ASSERT_TRUE(bulk.Running()) << bulk.Error();
    TrustTheTestAuthority(bulk);
    ImapOpening opening(*Frame(), wxGetApp(), m_typed, m_heard);
    wxTEST_DIALOG(
        {
            opening.Start();
            // Cancel once the first batch is listed and the rest is still to come.
            MyProgressWindow* progress = nullptr;
            ASSERT_TRUE(WaitFor(
                [&] {
                    progress = ShownProgressWindow();
                    return progress && LabelsWithin(progress).Contains("of 3000 messages listed");
                },
                kServerBound))
                << m_heard.status;
            ASSERT_TRUE(opening.IsBusy());
            PressProgressCancel(*progress);
        },
        ExpectImapAccount(AccountAlone(bulk.Account(ImapSecurity::Imaps))), ExpectPassword(kPassword),
        ExpectFolders("Junk", "Bulk"));
    EXPECT_FALSE(opening.IsBusy());
    EXPECT_EQ(m_heard.status, "Opening the IMAP folder cancelled");
    EXPECT_TRUE(WaitFor([] { return ShownProgressWindow() == nullptr; }));
    EXPECT_TRUE(Frame()->IsEnabled());
    YieldToEvents();
    EXPECT_FALSE(m_heard.mailbox.has_value());  // nothing the listing posts arrives after Cancel
}
