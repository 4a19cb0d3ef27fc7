/*
 * Tests the list of WhoIs servers kept as [Proxy/name] groups in a configuration file. The fixture
 * writes a small file and opens it, the tests change it through the list functions, and reading
 * the file back shows that changes reach the disk without a separate save.
 */
#include "core/whois/ProxyList.h"

#include "core/config/ConfigFile.h"
#include "core/config/UserFileConfig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class ProxyListTest : public testing::Test {
protected:
    // The file has to be written before it is opened. Two servers share a host and one has an
    // empty host, to test duplicates and gaps.
    void SetUp() override {
        ASSERT_TRUE(WriteFileText(Path(), "[Proxy/arin]\nProxy=whois.arin.net\n[Proxy/ripe]\nProxy=whois.ripe.net\n"
                                          "[Proxy/twin]\nProxy=whois.arin.net\n[Proxy/empty]\nProxy=\n"));
        m_config = UserFileConfig::Open(Path(), "Vantrel");
    }
    wxString Path() const { return m_dir.File("Vantrel.ini"); }
    std::vector<wxString> Hosts() {
        const wxArrayString hosts = ProxyHosts(*m_config);
        return std::vector<wxString>(hosts.begin(), hosts.end());
    }
    TempDir m_dir;
    // Declared after m_dir, so the configuration is destroyed before the folder that holds its
    // file.
    std::unique_ptr<UserFileConfig> m_config;
};

TEST_F(ProxyListTest, ListsHostsInTheFilesOrderAndFindsTheFirstName) {
    // The hosts come back in the order arin, empty, ripe, twin, which is alphabetical by group
    // name; the fixture writes empty last. The empty host keeps its place in the list.
    EXPECT_EQ(Hosts(), (std::vector<wxString>{"whois.arin.net", "", "whois.ripe.net", "whois.arin.net"}));
    EXPECT_EQ(ProxyNameOf(*m_config, "whois.arin.net"), wxString("arin"));
    EXPECT_EQ(ProxyNameOf(*m_config, "WHOIS.ARIN.NET"), std::nullopt);  // exact text only
}

TEST_F(ProxyListTest, DeleteRemovesOnlyTheFirstServerWithThatHost) {
    EXPECT_TRUE(DeleteProxyByHost(*m_config, "whois.arin.net"));
    // A host that no group has gives false, and the list stays as it was.
    EXPECT_FALSE(DeleteProxyByHost(*m_config, "Default - IANA"));
    EXPECT_EQ(Hosts(), (std::vector<wxString>{"", "whois.ripe.net", "whois.arin.net"}));
    const wxString saved = ReadFileText(Path());
    EXPECT_FALSE(saved.Contains("[Proxy/arin]")) << saved;  // the emptied group goes
    EXPECT_TRUE(saved.Contains("[Proxy/twin]")) << saved;
}

TEST_F(ProxyListTest, StoreWritesAndOverwritesAtOnce) {
    StoreProxy(*m_config, "local", "127.0.0.1:4343");
    StoreProxy(*m_config, "ripe", "whois.ripe.example");
    const wxString saved = ReadFileText(Path());
    EXPECT_TRUE(saved.Contains("[Proxy/local]\nProxy=127.0.0.1:4343")) << saved;
    EXPECT_EQ(ProxyNameOf(*m_config, "whois.ripe.example"), wxString("ripe"));
    // Storing under an existing name replaces the host, so the old one is no longer found.
    EXPECT_EQ(ProxyNameOf(*m_config, "whois.ripe.net"), std::nullopt);
}

TEST(ProxyEditRefusal, RefusesWhatCannotBeStored) {
    EXPECT_EQ(ProxyEditRefusal("arin", "whois.arin.net"), std::nullopt);
    EXPECT_EQ(ProxyEditRefusal("local", "127.0.0.1:4343"), std::nullopt);
    EXPECT_EQ(ProxyEditRefusal("a", "x\ny"), wxString("Multi-Line URL is not allowed"));
    EXPECT_EQ(ProxyEditRefusal("", "whois.arin.net"), wxString("Please give the WhoIs server a name."));
    EXPECT_EQ(ProxyEditRefusal("arin", ""), wxString("Please enter the URL (host name) of the WhoIs server."));
    // The name becomes part of a configuration path, where a slash separates groups and the dot
    // names are steps along the path.
    for (const char* name : {"a/b", "/", "..", ".", "a\nb"})
        EXPECT_TRUE(ProxyEditRefusal(name, "h")->Contains("cannot be used")) << name;
}

TEST(TrimBlanks, TakesOnlySpacesFromBothEnds) {
    EXPECT_EQ(TrimBlanks("  name "), "name");
    // Tabs are not counted as blanks and stay.
    EXPECT_EQ(TrimBlanks("\tname\t"), "\tname\t");
    EXPECT_EQ(TrimBlanks(" a b "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
}

}  // namespace
