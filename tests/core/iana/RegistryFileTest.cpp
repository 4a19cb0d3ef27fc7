/*
 * Checks where the registry files live in the user's folder and which names and addresses the
 * settings give for them. EnsureRegistryFile copies the shipped file only when the user's is
 * missing, and RegistryFilePath refuses names that leave the folder. The IPv6 settings fall back
 * to defaults when unset.
 */
#include "core/iana/RegistryFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

namespace {

const wxString kShipped = wxString(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml";

TEST(RegistryFile, TheShippedCopyStandsInForAMissingFile) {
    const TempDir dir;
    ASSERT_TRUE(EnsureRegistryFile(dir.Path(), "mine.xml", kShipped));
    EXPECT_EQ(ReadFileText(dir.File("mine.xml")), ReadFileText(kShipped));

    // An existing file, even an older one, stays as it is.
    ASSERT_TRUE(WriteFileText(dir.File("mine.xml"), "<registry/>"));
    EXPECT_TRUE(EnsureRegistryFile(dir.Path(), "mine.xml", kShipped));
    EXPECT_EQ(ReadFileText(dir.File("mine.xml")), "<registry/>");
}

TEST(RegistryFile, ANameThatIsNoBareFileNameIsNeitherReadNorWritten) {
    const TempDir dir;
    // An empty path is the sign of a refused name.
    EXPECT_EQ(RegistryFilePath(dir.Path(), "../elsewhere.xml"), "");
    EXPECT_FALSE(EnsureRegistryFile(dir.Path(), "../elsewhere.xml", kShipped));
    EXPECT_FALSE(wxFileName::FileExists(dir.Path() + "/../elsewhere.xml"));
    EXPECT_FALSE(EnsureRegistryFile(dir.Path(), "", kShipped));
    // The name is fine here, but there is no shipped copy to take.
    EXPECT_FALSE(EnsureRegistryFile(dir.Path(), "mine.xml", dir.File("not-shipped.xml")));
}

TEST(RegistryFile, TheIpv6SettingsFallBackToTheShippedNameAndIanasAddress) {
    const TempDir dir;
    // The ini file doesn't exist yet, so the first reads see no settings. Declared after dir,
    // config is destroyed while the folder still exists.
    wxFileConfig config("Vantrel", wxEmptyString, dir.File("Vantrel.ini"), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(ReadIpv6DataFile(config), "ipv6-unicast-address-assignments.xml");
    EXPECT_EQ(ReadIpv6RegistryUrl(config), "https://www.iana.org/assignments/ipv6-unicast-address-assignments/"
                                           "ipv6-unicast-address-assignments.xml");
    StoreIpv6DataFile(config, "ipv6-unicast-address-assignments-2026-01-02.xml");
    EXPECT_EQ(ReadIpv6DataFile(config), "ipv6-unicast-address-assignments-2026-01-02.xml");
    // A name of blanks counts as not set, so the shipped name comes back.
    config.Write("/IANA/DataFile6", "  ");
    config.Write("/IANA/URL6", "https://mirror.example/v6.xml");
    EXPECT_EQ(ReadIpv6DataFile(config), "ipv6-unicast-address-assignments.xml");
    EXPECT_EQ(ReadIpv6RegistryUrl(config), "https://mirror.example/v6.xml");
}

}  // namespace
