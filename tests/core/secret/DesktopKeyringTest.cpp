#include "core/secret/DesktopKeyring.h"

#include "core/secret/SessionPasswords.h"
#include "support/PrivateKeyring.h"

#include <gtest/gtest.h>

namespace {

using Status = KeyringAnswer::Status;

TEST(DesktopKeyring, StoresFindsAndForgetsAPasswordInARealSecretService) {
    PrivateKeyring keyring;
    ASSERT_TRUE(keyring.Running()) << keyring.Error();
    const PasswordKey key{"SMTP.Example.org", "rita"};
    const wxString password = wxString::FromUTF8("pä ss:wörd");

    EXPECT_EQ(FindPassword(key).status, Status::NotFound);
    const KeyringAnswer stored = StorePassword(key, password);
    ASSERT_EQ(stored.status, Status::Done) << stored.error;

    const KeyringAnswer found = FindPassword({"smtp.example.org", "rita"});  // names compare without case
    EXPECT_EQ(found.status, Status::Done);
    EXPECT_EQ(found.password, password);
    EXPECT_EQ(FindPassword({"smtp.example.org", "other"}).status, Status::NotFound);
    EXPECT_EQ(keyring.Lookup("smtp.example.org", "rita"), std::optional<std::string>("pä ss:wörd"));

    EXPECT_EQ(ForgetPassword(key).status, Status::Done);
    EXPECT_EQ(FindPassword(key).status, Status::NotFound);
}

TEST(DesktopKeyring, SaysSoWhenNoKeyringAnswers) {
    PrivateKeyring busOnly(false);
    ASSERT_TRUE(busOnly.Running()) << busOnly.Error();
    const KeyringAnswer answer = FindPassword({"smtp.example.org", "rita"});
    EXPECT_EQ(answer.status, Status::Unavailable);
    EXPECT_FALSE(answer.error.empty());
    EXPECT_EQ(StorePassword({"smtp.example.org", "rita"}, "x").status, Status::Unavailable);
}

TEST(SessionPasswords, KeepsTypedPasswordsPerServerAndUser) {
    SessionPasswords passwords;
    passwords.Keep({"Mail.Example.org", "rita"}, "one");
    EXPECT_EQ(passwords.Find({"mail.example.org", "rita"}), wxString("one"));
    EXPECT_EQ(passwords.Find({"mail.example.org", "bob"}), std::nullopt);
    passwords.Forget({"mail.example.org", "rita"});
    EXPECT_EQ(passwords.Find({"mail.example.org", "rita"}), std::nullopt);
}

}  // namespace
