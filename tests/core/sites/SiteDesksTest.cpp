// The desks of a spam's sites as reports take them: which links each desk
// is asked to act on, and whom it goes to.
#include "core/sites/SiteDesks.h"

#include <gtest/gtest.h>

namespace {

SiteLink Link(const wxString& url, const wxString& host, const wxString& asciiHost) {
    SiteLink link;
    link.url = url;
    link.written = url;
    link.host = host;
    link.asciiHost = asciiHost;
    return link;
}

SiteAddress AddressIn(const char* address, std::optional<size_t> network) {
    const IpAddress ip = *ParseIpAddress(address);
    return SiteAddress{ip, ScopeOf(ip), network};
}

// Three hosts: two in network 0 under two domains, one in network 1 under
// the first domain; the shop's link stands twice.
struct Fixture {
    MessageSites sites;
    SiteLookups lookups;

    Fixture() {
        const wxString idn = wxString::FromUTF8("b\xc3\xbc" "cher.example");
        sites.links = {Link("https://shop.example/a", "shop.example", "shop.example"),
                       Link("https://" + idn + "/k?x=" + idn, idn, "xn--bcher-kva.example"),
                       Link("https://cdn.shop.example/i.png", "cdn.shop.example", "cdn.shop.example"),
                       Link("https://shop.example/a", "shop.example", "shop.example")};
        SiteHostLookup shop;
        shop.links = {0, 3};
        shop.addresses = {AddressIn("198.51.100.20", 0)};
        shop.domain = 0;
        SiteHostLookup books;
        books.links = {1};
        books.addresses = {AddressIn("198.51.100.21", 0)};
        books.domain = 1;
        SiteHostLookup cdn;
        cdn.links = {2};
        cdn.addresses = {AddressIn("203.0.113.80", 1), AddressIn("192.168.1.2", std::nullopt)};
        cdn.domain = 0;
        lookups.hosts = {shop, books, cdn};

        SiteNetworkLookup first;
        first.state = SiteLookupState::Found;
        first.asked = *ParseIpAddress("198.51.100.20");
        first.range = ParseNetworkRange("198.51.100.0/24");
        first.abuseEmail = "abuse@hosting.example";
        SiteNetworkLookup second = first;
        second.asked = *ParseIpAddress("203.0.113.80");
        second.range.reset();
        second.abuseEmail = "abuse@cdn.example";
        lookups.networks = {first, second};

        SiteDomainLookup shopDomain;
        shopDomain.domain = "shop.example";
        shopDomain.state = SiteLookupState::Found;
        shopDomain.desk.registrarName = "Example Registrar";
        shopDomain.desk.abuseEmail = "abuse@registrar.example";
        SiteDomainLookup booksDomain;
        booksDomain.domain = "xn--bcher-kva.example";
        booksDomain.state = SiteLookupState::Found;
        booksDomain.desk.abuseForm = "https://registrar.example/form";
        lookups.domains = {shopDomain, booksDomain};
    }
};

}  // namespace

TEST(SiteDesks, AHostingNetworkIsAskedAboutTheLinksOfItsHostsEachOnceInAsciiForm) {
    const Fixture f;
    const ReportDesk desk = HostingNetworkDesk(f.sites, f.lookups, 0);
    EXPECT_EQ(desk.kind, ReportKind::HostingNetwork);
    EXPECT_EQ(desk.to, std::vector<wxString>{"abuse@hosting.example"});
    EXPECT_EQ(desk.address, "198.51.100.20");
    EXPECT_EQ(desk.name, f.lookups.networks[0].range->ToString());
    // The host turns to A-labels, a query that names it stays as it was.
    EXPECT_EQ(desk.urls, (std::vector<wxString>{"https://shop.example/a",
                                                "https://xn--bcher-kva.example/k?x=" +
                                                    wxString::FromUTF8("b\xc3\xbc" "cher.example")}));

    // A host with a private address beside its network's goes with that network.
    const ReportDesk cdn = HostingNetworkDesk(f.sites, f.lookups, 1);
    EXPECT_EQ(cdn.urls, std::vector<wxString>{"https://cdn.shop.example/i.png"});
    EXPECT_EQ(cdn.name, "203.0.113.80");  // no range in the answer: the address asked
}

TEST(SiteDesks, ARegistrarIsAskedAboutTheLinksUnderItsDomain) {
    const Fixture f;
    const ReportDesk desk = RegistrarReportDesk(f.sites, f.lookups, 0);
    EXPECT_EQ(desk.kind, ReportKind::Registrar);
    EXPECT_EQ(desk.to, std::vector<wxString>{"abuse@registrar.example"});
    EXPECT_EQ(desk.name, "Example Registrar");
    EXPECT_EQ(desk.domain, "shop.example");
    EXPECT_TRUE(desk.address.empty());
    EXPECT_EQ(desk.urls, (std::vector<wxString>{"https://shop.example/a", "https://cdn.shop.example/i.png"}));
}

TEST(SiteDesks, OnlyADeskFoundWithAnEmailGetsAReport) {
    Fixture f;
    EXPECT_TRUE(IsReportable(f.lookups.networks[0]));
    EXPECT_TRUE(IsReportable(f.lookups.domains[0]));
    EXPECT_FALSE(IsReportable(f.lookups.domains[1]));  // a web form only
    f.lookups.networks[0].state = SiteLookupState::Cancelled;
    EXPECT_FALSE(IsReportable(f.lookups.networks[0]));
    f.lookups.networks[1].abuseEmail.clear();
    EXPECT_FALSE(IsReportable(f.lookups.networks[1]));
}
