#include "core/trace/MailHosts.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

namespace {

TEST(MailHosts, TakesNamesAddressesAndRangesAndTellsWhatItCannotUse) {
    const wxString line = wxString::FromUTF8(" MX1.Example.NET, *.corp.example;192.0.2.25 198.51.100.0/24,,"
                                             "2001:db8:5::/48, host!, 10.0.0.0/33, caf\xc3\xa9.example");
    std::vector<wxString> refused;
    const MailHosts hosts = MailHosts::Parse(line, &refused);
    EXPECT_EQ(hosts.Text(), "mx1.example.net, corp.example, 192.0.2.25, 198.51.100.0/24, 2001:db8:5::/48");
    EXPECT_EQ(refused, (std::vector<wxString>{"host!", "10.0.0.0/33", wxString::FromUTF8("caf\xc3\xa9.example")}));
    EXPECT_TRUE(hosts.HasName("mx1.example.net"));
    EXPECT_TRUE(hosts.HasName("IN.mx1.example.net"));
    EXPECT_FALSE(hosts.HasName("example.net"));
    EXPECT_FALSE(hosts.HasName("xmx1.example.net"));
    EXPECT_TRUE(hosts.HasName("mail.corp.example"));
    EXPECT_TRUE(hosts.HasAddress(*ParseIpAddress("198.51.100.200", Ipv4Forms::DottedQuad)));
    EXPECT_TRUE(hosts.HasAddress(*ParseIpAddress("192.0.2.25", Ipv4Forms::DottedQuad)));
    EXPECT_FALSE(hosts.HasAddress(*ParseIpAddress("192.0.2.26", Ipv4Forms::DottedQuad)));
    EXPECT_TRUE(hosts.HasAddress(*ParseIpAddress("2001:db8:5:ffff::1", Ipv4Forms::DottedQuad)));
    EXPECT_TRUE(MailHosts::Parse(" , ").IsEmpty());

    const std::optional<wxString> problem = MailHostsProblem(line);
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->Contains("\"host!\", \"10.0.0.0/33\"")) << *problem;
    EXPECT_FALSE(MailHostsProblem("mx1.example.net, 192.0.2.0/24"));
}

TEST(MailHosts, AreKeptAsOneLineOfTheConfigurationFile) {
    TempDir dir;
    const wxString path = dir.File("Vantrel.ini");
    {
        wxFileConfig config("Vantrel", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        EXPECT_TRUE(ReadMailHosts(config).IsEmpty());
        StoreMailHosts(config, MailHosts::Parse("mx1.example.net 192.0.2.0/24;2001:db8::/32"));
        config.Flush();
    }
    EXPECT_TRUE(ReadFileText(path).Contains("[MailHosts]\nList=mx1.example.net, 192.0.2.0/24, 2001:db8::/32\n"))
        << ReadFileText(path);
    wxFileConfig again("Vantrel", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(ReadMailHosts(again).Text(), "mx1.example.net, 192.0.2.0/24, 2001:db8::/32");
}

}  // namespace
