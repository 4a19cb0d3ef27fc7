#include "core/iana/RegistryFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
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
    EXPECT_EQ(RegistryFilePath(dir.Path(), "../elsewhere.xml"), "");
    EXPECT_FALSE(EnsureRegistryFile(dir.Path(), "../elsewhere.xml", kShipped));
    EXPECT_FALSE(wxFileName::FileExists(dir.Path() + "/../elsewhere.xml"));
    EXPECT_FALSE(EnsureRegistryFile(dir.Path(), "", kShipped));
    EXPECT_FALSE(EnsureRegistryFile(dir.Path(), "mine.xml", dir.File("not-shipped.xml")));
}

}  // namespace
