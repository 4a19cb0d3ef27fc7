// An IMAP folder of the user's account read from a real Dovecot on
// loopback: over IMAPS and STARTTLS, its folders listed with the Junk
// folder first, its messages listed and read without the server marking
// anything, and every failure a value, never a wait without end.
#include "core/mailbox/ImapFolderListing.h"
#include "core/mailbox/ImapFolderName.h"
#include "core/mailbox/ImapFolders.h"
#include "core/mailbox/MailboxReader.h"
#include "core/mailbox/MailboxSources.h"
#include "core/mailbox/MaildirIndex.h"
#include "support/CaseName.h"
#include "support/DovecotPeer.h"
#include "support/LoopbackSocket.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/base64.h>

#include <algorithm>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxMessageBytes = 1024 * 1024;

struct SecurityCase {
    const char* name;
    ImapSecurity security;
};
void PrintTo(const SecurityCase& c, std::ostream* out) { *out << c.name; }

const auto kSecurities = ::testing::Values(SecurityCase{"IMAPS", ImapSecurity::Imaps},
                                           SecurityCase{"STARTTLS", ImapSecurity::StartTls});

class ImapServerTest : public ::testing::TestWithParam<SecurityCase> {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.Running()) << m_server.Error(); }

    ImapAccount Account() const { return m_server.Account(GetParam().security); }

    Mailbox ListFolder(const wxString& name) {
        const CancelFlag cancel;
        ImapFolderOpening opened = ListImapFolder(Account(), EncodeFolderName(name), cancel);
        EXPECT_TRUE(opened.mailbox.has_value()) << opened.problem;
        return opened.mailbox ? std::move(*opened.mailbox) : Mailbox();
    }

    DovecotPeer m_server;
};

TEST_P(ImapServerTest, ListsTheFoldersWithJunkFirst) {
    const CancelFlag cancel;
    const ImapFolderList list = ListImapFolders(Account(), cancel);
    ASSERT_TRUE(list.problem.empty()) << list.problem;
    std::vector<wxString> names;
    for (const ImapFolder& folder : list.folders)
        names.push_back(folder.name);
    // Junk by its \Junk flag, then Spam by its name, then the others in the
    // server's order.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "Junk");
    EXPECT_EQ(names[1], "Spam");
    EXPECT_TRUE(list.folders[0].junk && list.folders[1].junk);
    std::sort(names.begin() + 2, names.end());
    EXPECT_EQ((std::vector<wxString>(names.begin() + 2, names.end())),
              (std::vector<wxString>{"Bulk", "INBOX", DovecotPeer::kSpecialFolder}));
    const auto special = std::find_if(list.folders.begin(), list.folders.end(),
                                      [](const ImapFolder& f) { return f.name == DovecotPeer::kSpecialFolder; });
    ASSERT_NE(special, list.folders.end());
    EXPECT_EQ(special->wire, "Spam \"quoted\" &ANw-n&AO8-code &- &AMQ-rger");
}

// The list of a folder is its messages' UIDs and list fields, as the
// same messages read from their files give them.
TEST_P(ImapServerTest, ListsAFolderWithItsDecodedFields) {
    const Mailbox junk = ListFolder("Junk");
    EXPECT_EQ(junk.kind, MailboxKind::Imap);
    EXPECT_EQ(junk.path, "Junk");
    const std::vector<std::string> fixtures = DovecotPeer::JunkFixtures();
    ASSERT_EQ(junk.entries.size(), fixtures.size());
    std::vector<wxString> paths(fixtures.begin(), fixtures.end());
    const Mailbox files = OpenMessageFiles(paths);
    for (size_t i = 0; i < fixtures.size(); ++i) {
        const MailboxEntry& listed = junk.entries[i];
        const MailboxEntry& file = files.entries[i];
        SCOPED_TRACE(fixtures[i]);
        EXPECT_EQ(listed.uid, i + 1);
        EXPECT_NE(listed.uidValidity, 0u);
        EXPECT_TRUE(listed.problem.empty());
        EXPECT_FALSE(listed.fields.subject.empty());
        EXPECT_EQ(listed.fields.subject, file.fields.subject);
        EXPECT_EQ(listed.fields.from, file.fields.from);
        EXPECT_EQ(listed.fields.date, file.fields.date);
        EXPECT_EQ(listed.fields.messageId, file.fields.messageId);
        EXPECT_GE(listed.size, file.size);  // the server counts CR LF line ends
    }
    const MailboxEntry& encoded = junk.entries.back();
    EXPECT_EQ(encoded.fields.subject.utf8_string(), "Grüße aus der Spam-Küche");
    EXPECT_EQ(encoded.fields.from.utf8_string(), "Jörg Müller <joerg@spam.example>");
    EXPECT_EQ(encoded.fields.date, "Tue, 5 Mar 2024 10:42:17 +0000");
    EXPECT_EQ(encoded.fields.messageId, "encoded-words-1@spam.example");
}

// Each message reads as the file the server keeps it in, and listing and
// reading leave every message as unread as it was.
TEST_P(ImapServerTest, ReadsMessagesAsStoredAndMarksNoneSeen) {
    const std::vector<std::string> before = m_server.StoredFiles("Junk");
    ASSERT_EQ(before.size(), DovecotPeer::JunkFixtures().size());
    const Mailbox junk = ListFolder("Junk");
    ASSERT_EQ(junk.entries.size(), before.size());
    const Mailbox stored = OpenMessageFiles(std::vector<wxString>(before.begin(), before.end()));
    const CancelFlag cancel;
    MailboxReader fromServer(junk, &cancel);
    MailboxReader fromFiles(stored);
    for (size_t i = 0; i < junk.entries.size(); ++i) {
        const MessageFileOutcome read = fromServer.Read(i, kMaxMessageBytes);
        ASSERT_TRUE(read.text.has_value()) << read.problem;
        EXPECT_EQ(*read.text, *fromFiles.Read(i, kMaxMessageBytes).text) << before[i];
    }
    // Maildir keeps the flags in the file names: \Seen would add an S.
    EXPECT_EQ(m_server.StoredFiles("Junk"), before);
    for (const std::string& file : before)
        EXPECT_EQ(file.substr(file.size() - 3), ":2,") << file;
}

TEST_P(ImapServerTest, FindsEveryMessagesSourceFromTheServer) {
    const Mailbox junk = ListFolder("Junk");
    const CancelFlag cancel;
    const MailboxSources sources = FindMailboxSources(junk, kMaxMessageBytes, MailHosts(), ProviderFamilies(), cancel);
    ASSERT_EQ(sources.messages.size(), junk.entries.size());
    for (const MessageSource& source : sources.messages)
        EXPECT_TRUE(source.finding.has_value()) << source.problem;
    const std::optional<SourceFinding>& encoded = sources.messages.back().finding;
    ASSERT_TRUE(encoded && encoded->source);
    EXPECT_EQ(encoded->source->address.ToString(), "185.117.42.77");
}

// The name needs quoting and modified UTF-7 on the wire; it lists as any other.
TEST_P(ImapServerTest, ListsAFolderWhoseNameNeedsQuoting) {
    const Mailbox special = ListFolder(DovecotPeer::kSpecialFolder);
    EXPECT_EQ(special.path, DovecotPeer::kSpecialFolder);
    ASSERT_EQ(special.entries.size(), 1u);
    const CancelFlag cancel;
    MailboxReader reader(special, &cancel);
    EXPECT_TRUE(reader.Read(0, kMaxMessageBytes).text.has_value());
}

INSTANTIATE_TEST_SUITE_P(Securities, ImapServerTest, kSecurities, CaseName());

class ImapServerRefusalTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.Running()) << m_server.Error(); }
    DovecotPeer m_server;
};

struct LoginCase {
    const char* name;
    const char* user;
    const char* password;
};
void PrintTo(const LoginCase& c, std::ostream* out) { *out << c.name; }

class ImapLoginTest : public ::testing::TestWithParam<LoginCase> {};

TEST_P(ImapLoginTest, AWrongLoginIsRefused) {
    DovecotPeer server;
    ASSERT_TRUE(server.Running()) << server.Error();
    for (const ImapSecurity security : {ImapSecurity::Imaps, ImapSecurity::StartTls}) {
        ImapAccount account = server.Account(security);
        account.user = wxString::FromUTF8(GetParam().user);
        account.password = wxString::FromUTF8(GetParam().password);
        const CancelFlag cancel;
        const ImapFolderList list = ListImapFolders(account, cancel);
        EXPECT_TRUE(list.folders.empty());
        EXPECT_FALSE(list.cancelled);
        EXPECT_EQ(list.problem, "the server refused the login: check the user name and the password");
    }
}

INSTANTIATE_TEST_SUITE_P(Logins, ImapLoginTest,
                         ::testing::Values(LoginCase{"wrong password", DovecotPeer::kUser, "guess"},
                                           LoginCase{"unknown user", "nobody-here", DovecotPeer::kPassword},
                                           LoginCase{"password in another case", DovecotPeer::kUser,
                                                     "SE\"CR\\ET PASS"}),
                         CaseName());

TEST_F(ImapServerRefusalTest, ACertificateTheAuthorityDidNotSignIsRefused) {
    for (const ImapSecurity security : {ImapSecurity::Imaps, ImapSecurity::StartTls}) {
        ImapAccount account = m_server.Account(security);
        account.caFile.clear();  // the system's authorities, which never signed the tests'
        const CancelFlag cancel;
        const ImapFolderList list = ListImapFolders(account, cancel);
        EXPECT_TRUE(list.folders.empty());
        EXPECT_TRUE(list.problem.StartsWith("the server's certificate is not trusted")) << list.problem;
    }
}

// A login or a folder name that would change the command is never sent.
TEST_F(ImapServerRefusalTest, NamesThatWouldChangeACommandAreRefused) {
    const CancelFlag cancel;
    ImapAccount account = m_server.Account(ImapSecurity::Imaps);
    const ImapFolderOpening injected = ListImapFolder(account, "Junk\r\nV9 DELETE INBOX", cancel);
    EXPECT_EQ(injected.problem, "the folder's name cannot be sent to the server");
    EXPECT_EQ(m_server.StoredFiles("Junk").size(), DovecotPeer::JunkFixtures().size());
    account.user += "\r\nV1 LOGOUT";
    EXPECT_EQ(ListImapFolders(account, cancel).problem, "the user name or the password holds a line end");
    account = m_server.Account(ImapSecurity::Imaps);
    account.server = "127.0.0.1/INBOX;UID=1";
    EXPECT_EQ(ListImapFolders(account, cancel).problem, "the server's name is no host name or address");
    // An IPv6 address is a host: connected to, where nothing listens.
    account.server = "::1";
    account.port = FreeLoopbackPort();
    EXPECT_TRUE(ListImapFolders(account, cancel).problem.StartsWith("cannot connect to the server: "));
}

// A server without STARTTLS is never logged in to: the password stays
// unsent rather than go in plain text.
TEST(ImapPlainServer, IsNotLoggedInToWithoutTls) {
    DovecotPeer server(0, true);
    ASSERT_TRUE(server.Running()) << server.Error();
    const CancelFlag cancel;
    const ImapFolderList list = ListImapFolders(server.Account(ImapSecurity::StartTls), cancel);
    EXPECT_TRUE(list.folders.empty());
    EXPECT_EQ(list.problem, "the server offers no STARTTLS, and the program does not log in without TLS");
}

// libcurl's verbose output would show the login, or its SASL form: none
// of it is ever written out.
TEST_F(ImapServerRefusalTest, TheLoginIsNeverWrittenOut) {
    TempDir dir;
    const std::string captured = dir.File("stderr").utf8_string();
    const int saved = dup(STDERR_FILENO);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    close(file);
    const CancelFlag cancel;
    const ImapFolderList list = ListImapFolders(m_server.Account(ImapSecurity::StartTls), cancel);
    dup2(saved, STDERR_FILENO);
    close(saved);
    ASSERT_TRUE(list.problem.empty()) << list.problem;
    const std::string written = ReadPeerFile(captured);
    const std::string plain = std::string(1, '\0') + DovecotPeer::kUser + '\0' + DovecotPeer::kPassword;
    for (const std::string& secret :
         {std::string(DovecotPeer::kPassword), wxBase64Encode(plain.data(), plain.size()).ToStdString(),
          std::string("AUTHENTICATE"), std::string("LOGIN")})
        EXPECT_EQ(written.find(secret), std::string::npos) << written;
}

TEST_F(ImapServerRefusalTest, AnEmptyFolderListsEmpty) {
    const CancelFlag cancel;
    const ImapFolderOpening opened = ListImapFolder(m_server.Account(ImapSecurity::StartTls), "INBOX", cancel);
    ASSERT_TRUE(opened.mailbox.has_value()) << opened.problem;
    EXPECT_TRUE(opened.mailbox->entries.empty());
}

TEST_F(ImapServerRefusalTest, AFolderThatIsNotThereIsTheServersRefusal) {
    const CancelFlag cancel;
    const ImapFolderOpening opened = ListImapFolder(m_server.Account(ImapSecurity::Imaps), "Nowhere", cancel);
    EXPECT_FALSE(opened.mailbox.has_value());
    EXPECT_TRUE(opened.problem.StartsWith("the server refused: ")) << opened.problem;
}

// A folder long enough for several requests, listed in batches.
constexpr size_t kBulk = 1200;
ImapLimits SmallBatches() {
    ImapLimits limits;
    limits.batchMessages = 100;
    return limits;
}

TEST(ImapLongListing, IsListedInBatchesAndEndsAtACancel) {
    DovecotPeer server(kBulk);
    ASSERT_TRUE(server.Running()) << server.Error();
    const ImapAccount account = server.Account(ImapSecurity::Imaps);
    CancelFlag cancel;
    std::vector<size_t> progress;
    const ImapFolderOpening cancelled = ListImapFolder(
        account, "Bulk", cancel,
        [&](size_t listed, size_t total) {
            progress.push_back(listed);
            EXPECT_EQ(total, kBulk);
            cancel.Cancel();
        },
        SmallBatches());
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.problem.empty());
    EXPECT_FALSE(cancelled.mailbox.has_value());
    EXPECT_EQ(progress, std::vector<size_t>{100});

    const CancelFlag uncancelled;
    progress.clear();
    const ImapFolderOpening whole =
        ListImapFolder(account, "Bulk", uncancelled, [&](size_t listed, size_t) { progress.push_back(listed); },
                       SmallBatches());
    ASSERT_TRUE(whole.mailbox.has_value()) << whole.problem;
    ASSERT_EQ(whole.mailbox->entries.size(), kBulk);
    EXPECT_EQ(progress.size(), kBulk / 100);
    EXPECT_EQ(whole.mailbox->entries.back().fields.subject, "Bulk message " + std::to_string(kBulk));
}

TEST(ImapLongListing, FailsWhenTheServerStopsMidway) {
    DovecotPeer server(kBulk);
    ASSERT_TRUE(server.Running()) << server.Error();
    const CancelFlag cancel;
    const ImapFolderOpening opened = ListImapFolder(
        server.Account(ImapSecurity::Imaps), "Bulk", cancel, [&](size_t, size_t) { server.Stop(); }, SmallBatches());
    EXPECT_FALSE(opened.mailbox.has_value());
    EXPECT_FALSE(opened.cancelled);
    EXPECT_FALSE(opened.problem.empty());
}

// A server that stops answering in the middle: the listing ends at the
// bound of its silence.
TEST(ImapLongListing, FailsWhenTheServerHangsMidway) {
    DovecotPeer server(kBulk);
    ASSERT_TRUE(server.Running()) << server.Error();
    ImapLimits limits = SmallBatches();
    limits.stall = std::chrono::milliseconds(1500);
    const CancelFlag cancel;
    size_t batches = 0;
    const ImapFolderOpening opened = ListImapFolder(
        server.Account(ImapSecurity::StartTls), "Bulk", cancel,
        [&](size_t, size_t) {
            ++batches;
            server.Freeze();
        },
        limits);
    EXPECT_EQ(batches, 1u);
    EXPECT_FALSE(opened.mailbox.has_value());
    EXPECT_EQ(opened.problem, "the server stopped answering");
}

// However long the bound of a silent server, a cancel ends the wait for
// a frozen one.
TEST(ImapLongListing, ACancelEndsTheWaitForAFrozenServer) {
    DovecotPeer server(kBulk);
    ASSERT_TRUE(server.Running()) << server.Error();
    ImapLimits limits = SmallBatches();
    limits.stall = std::chrono::hours(1);
    CancelFlag cancel;
    std::thread canceller;
    const ImapFolderOpening opened = ListImapFolder(
        server.Account(ImapSecurity::Imaps), "Bulk", cancel,
        [&](size_t, size_t) {
            server.Freeze();
            canceller = std::thread([&] { cancel.Cancel(); });
        },
        limits);
    canceller.join();
    EXPECT_TRUE(opened.cancelled);
    EXPECT_TRUE(opened.problem.empty());
}

// A server that takes the connection and never says a word: the wait
// ends at its bound, or at once at a cancel.
TEST(ImapSilentServer, EndsTheWaitAtItsBoundOrACancel) {
    uint16_t port = 0;
    const int listener = ListenOnLoopback(4, port);
    ASSERT_GE(listener, 0);
    ImapAccount account;
    account.server = "127.0.0.1";
    account.port = port;
    account.user = "user";
    account.password = "password";
    ImapLimits limits;
    limits.connect = std::chrono::milliseconds(300);
    const CancelFlag never;
    EXPECT_EQ(ListImapFolders(account, never, limits).problem, "the server did not answer in time");
    CancelFlag cancel;
    cancel.Cancel();
    limits.connect = std::chrono::hours(1);
    const ImapFolderList cancelled = ListImapFolders(account, cancel, limits);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.problem.empty());
    close(listener);
}

}  // namespace
