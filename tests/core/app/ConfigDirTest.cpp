// Whether a chosen file lies in the configuration folder itself, as the
// registry file must: real paths compared, not their spelling.
#include "core/app/ConfigDir.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <unistd.h>

TEST(ConfigDir, AFileLiesDirectlyInTheFolderWhateverTheSpelling) {
    TempDir home;
    const wxString folder = home.File("Vantrel");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/sub"));
    ASSERT_TRUE(wxFileName::Mkdir(home.File("Vantrel2")));
    ASSERT_EQ(symlink(folder.utf8_str(), home.File("link").utf8_str()), 0);

    const struct {
        wxString path;
        bool inside;
    } cases[] = {
        {folder + "/ipv4.xml", true},
        {folder + "/missing.xml", true},  // whether the file exists is another question
        {folder + "/./ipv4.xml", true},
        {folder + "/sub/../ipv4.xml", true},
        {home.File("link") + "/ipv4.xml", true},
        {folder + "/sub/ipv4.xml", false},
        {home.File("Vantrel2") + "/ipv4.xml", false},  // same beginning, another folder
        {home.File("ipv4.xml"), false},
        {"ipv4.xml", false},  // relative to wherever the program runs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.utf8_string());
        EXPECT_EQ(LiesDirectlyIn(folder, c.path), c.inside);
        EXPECT_EQ(LiesDirectlyIn(folder + "/", c.path), c.inside);
    }
}
