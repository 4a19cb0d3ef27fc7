#include "core/mailbox/ImapAccountSettings.h"

#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <ostream>

namespace {

class ImapAccountSettingsTest : public ::testing::Test {
protected:
    const TempDir m_dir;
    wxFileConfig m_config{"Vantrel", wxEmptyString, m_dir.File("Vantrel.ini"), wxEmptyString,
                          wxCONFIG_USE_LOCAL_FILE};
};

TEST_F(ImapAccountSettingsTest, StoredSettingsReadBackWithoutAnyPassword) {
    ImapAccountSettings settings;
    settings.profile = "Home";
    settings.server = "imap.example.org";
    settings.port = 1143;
    settings.security = ImapSecurity::StartTls;
    settings.user = "rita";
    settings.keepPassword = false;
    StoreImapSettings(m_config, settings);

    const ImapAccountSettings read = ReadImapSettings(m_config);
    EXPECT_EQ(read.profile, "Home");
    EXPECT_EQ(read.server, "imap.example.org");
    EXPECT_EQ(read.port, 1143);
    EXPECT_EQ(read.security, ImapSecurity::StartTls);
    EXPECT_EQ(read.user, "rita");
    EXPECT_FALSE(read.keepPassword);
    EXPECT_FALSE(m_config.HasEntry("/Imap/Password"));
}

TEST_F(ImapAccountSettingsTest, UnreadableEntriesReadAsTheDefaults) {
    m_config.Write("/Imap/Security", "SSLv2");
    m_config.Write("/Imap/Port", "99999");
    ImapAccountSettings read = ReadImapSettings(m_config);
    EXPECT_EQ(read.security, ImapSecurity::Imaps);
    EXPECT_EQ(read.port, kImapsPort);

    m_config.Write("/Imap/Security", "STARTTLS");
    m_config.Write("/Imap/Port", "143; rm -rf");
    read = ReadImapSettings(m_config);
    EXPECT_EQ(read.security, ImapSecurity::StartTls);
    EXPECT_EQ(read.port, kImapStartTlsPort);
}

struct TypedCase {
    const char* name;
    const char* server;
    const char* port;
    const char* user;
    const char* problem;  // empty: accepted
};
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedImapSettingsTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedImapSettingsTest, AreTrimmedOrRefusedWithTheReason) {
    const TypedCase& c = GetParam();
    ImapAccountSettings typed;
    typed.server = c.server;
    typed.user = c.user;
    const ImapSettingsTyped read = ReadTypedImapSettings(typed, c.port);
    if (*c.problem == '\0') {
        ASSERT_TRUE(read.settings.has_value()) << read.problem;
        EXPECT_EQ(read.settings->server, wxString(c.server).Strip(wxString::both));
        EXPECT_EQ(read.settings->user, wxString(c.user).Strip(wxString::both));
    } else {
        EXPECT_FALSE(read.settings.has_value());
        EXPECT_TRUE(read.problem.Contains(c.problem)) << read.problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedImapSettingsTest,
    ::testing::Values(TypedCase{"blanks trimmed", " imap.example.org ", "993", " rita ", ""},
                      TypedCase{"empty port is the default", "imap.example.org", "", "rita", ""},
                      TypedCase{"no server", "  ", "993", "rita", "server's name"},
                      TypedCase{"no user", "imap.example.org", "993", "", "user name"},
                      TypedCase{"port out of range", "imap.example.org", "70000", "rita", "\"70000\" is not a number"},
                      TypedCase{"port no number", "imap.example.org", "99x", "rita", "\"99x\" is not a number"}),
    CaseName());

TEST(ImapPasswordKey, TheProfilesEntryServesOnlyTheSameHostAndUser) {
    const PasswordKey profile{"Mail.Example.org", "rita", 465, SmtpSecurity::Tls};
    ImapAccountSettings settings;
    settings.server = "mail.example.org";
    settings.user = "rita";
    settings.port = kImapStartTlsPort;
    settings.security = ImapSecurity::StartTls;

    const ImapPasswordPlace same = ImapPasswordKey(settings, profile);
    EXPECT_TRUE(same.profiles);
    EXPECT_EQ(same.key.port, 465);
    EXPECT_EQ(same.key.security, SmtpSecurity::Tls);

    for (const auto& [server, user] : {std::pair{"imap.example.org", "rita"}, std::pair{"mail.example.org", "Rita"}}) {
        settings.server = server;
        settings.user = user;
        const ImapPasswordPlace own = ImapPasswordKey(settings, profile);
        EXPECT_FALSE(own.profiles) << server << " " << user;
        EXPECT_EQ(own.key.server, server);
        EXPECT_EQ(own.key.user, user);
        EXPECT_EQ(own.key.port, kImapStartTlsPort);
        EXPECT_EQ(own.key.security, SmtpSecurity::StartTls);
    }
    EXPECT_FALSE(ImapPasswordKey(settings, std::nullopt).profiles);
}

}  // namespace
