#include "core/whois/WhoisLookupPlan.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Action = WhoisLookupPlan::Action;

const wxString kShippedRegistry = wxString(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml";

// Blocks 20 to 24 with each status the registry can give.
const char* const kStatusRegistry =
    "<registry xmlns='http://www.iana.org/assignments'>"
    "<record><prefix>020/8</prefix><designation>Old Org</designation><status>LEGACY</status></record>"
    "<record><prefix>021/8</prefix><designation>Old Org</designation><status>LEGACY</status>"
    "<whois>whois.old.example</whois></record>"
    "<record><prefix>022/8</prefix><designation>Kept back</designation><status>RESERVED</status></record>"
    "<record><prefix>023/8</prefix><designation>Nobody</designation><status>UNALLOCATED</status></record>"
    "<record><prefix>024/8</prefix><designation>Odd</designation><status>ASSIGNED</status></record>"
    "<record><prefix>025/8</prefix><designation>Odd</designation><status>ASSIGNED</status>"
    "<whois>whois.odd.example</whois></record>"
    "</registry>";

class WhoisLookupPlanTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_shipped.Load(kShippedRegistry));
        const wxString path = m_dir.File("status.xml");
        ASSERT_TRUE(WriteFileText(path, kStatusRegistry));
        ASSERT_TRUE(m_status.Load(path));
    }
    TempDir m_dir;
    IanaRegistry m_shipped;
    IanaRegistry m_status;
    IanaRegistry m_missing;
};

struct RefusalCase {
    const char* address;
    const char* entry;
    const char* text;
    bool pointAtLookItUp;
};

TEST_F(WhoisLookupPlanTest, RefusalsNameTheirReason) {
    const RefusalCase cases[] = {
        {"", "whois.example", "'' is not a valid IP address", false},
        {"255.255.255.255", "whois.example", "'255.255.255.255' is not a valid IP address", false},
        {"127.1", "whois.example", "127.1 is part of the localhost/loopback address range", false},
        {"172.31.255.255", kDefaultIanaEntry, "172.31.255.255 is part of the private address range", false},
        {"169.254.10.10", "whois.example", "169.254.10.10 is part of the AutoConfig address range", false},
        {"224.0.0.1", "whois.example", "224.0.0.1 is part of the MultiCast address range", false},
        {"20.1.1.1", kDefaultIanaEntry,
         "The IANA entry points to a Legacy entry: Old Org\nPlease choose a different proxy", true},
        {"22.1.1.1", kDefaultIanaEntry,
         "The IP address points to a Reserved block of addresses: Kept back\n"
         "Please check if a new file ipv4-address-space.xml is available",
         true},
        {"23.1.1.1", kDefaultIanaEntry,
         "The IP address points to an UNALLOCATED block of addresses: Nobody\n"
         "Please check if a new file ipv4-address-space.xml is available",
         true},
        {"24.1.1.1", kDefaultIanaEntry, "No WhoIs server specified in ipv4-address-space.xml\nDesignation: Odd", true},
        {"30.1.1.1", kDefaultIanaEntry, "No WhoIs server specified in ipv4-address-space.xml\nDesignation: ", true},
        {"8.8.8.8", "whois.example:http", "Can't set port http on WhoIs Server: whois.example", false},
        {"8.8.8.8", "whois.example:0", "Can't set port 0 on WhoIs Server: whois.example", false},
        {"8.8.8.8", "whois.example:", "Can't set port  on WhoIs Server: whois.example", false},
    };
    for (const RefusalCase& c : cases) {
        const WhoisLookupPlan plan = PlanWhoisLookup(c.address, c.entry, m_status, "mine.xml");
        EXPECT_EQ(plan.action, Action::Refuse) << c.address;
        EXPECT_EQ(plan.text, c.text) << c.address;
        EXPECT_EQ(plan.pointAtLookItUp, c.pointAtLookItUp) << c.address;
    }
}

TEST_F(WhoisLookupPlanTest, TheRegistryMustBeThere) {
    const WhoisLookupPlan plan = PlanWhoisLookup("8.8.8.8", kDefaultIanaEntry, m_missing, "mine.xml");
    EXPECT_EQ(plan.action, Action::Refuse);
    EXPECT_EQ(plan.text, "The IANA data file 'mine.xml is not available\nPlease choose a different proxy");
    EXPECT_TRUE(plan.pointAtLookItUp);
    // Another server needs no registry.
    EXPECT_EQ(PlanWhoisLookup("8.8.8.8", "whois.example", m_missing, "mine.xml").action, Action::Query);
}

struct QueryCase {
    const char* address;
    const char* entry;
    const char* host;
    uint16_t port;
};

TEST_F(WhoisLookupPlanTest, ChoosesTheServerToAsk) {
    const QueryCase cases[] = {
        {"8.8.8.8", kDefaultIanaEntry, "whois.arin.net", 43},   // LEGACY with a server
        {"2.16.0.1", kDefaultIanaEntry, "whois.ripe.net", 43},  // ALLOCATED
        {"010.1.1.1", kDefaultIanaEntry, "whois.arin.net", 43}, // 8.1.1.1, not block 10
        {"1.1.1.1", "whois.example.net", "whois.example.net", 43},
        {"1.1.1.1", "127.0.0.1:4343", "127.0.0.1", 4343},
        {"1.1.1.1", "Default - iana", "Default - iana", 43},  // only the exact entry means the registry
    };
    for (const QueryCase& c : cases) {
        const WhoisLookupPlan plan = PlanWhoisLookup(c.address, c.entry, m_shipped, "ipv4-address-space.xml");
        ASSERT_EQ(plan.action, Action::Query) << c.address << " " << plan.text;
        EXPECT_EQ(plan.server.host, c.host) << c.address;
        EXPECT_EQ(plan.server.port, c.port) << c.address;
        EXPECT_EQ(plan.query, c.address);
    }
    // A server named for a block neither allocated nor legacy is not asked.
    const WhoisLookupPlan odd = PlanWhoisLookup("25.0.0.1", kDefaultIanaEntry, m_status, "x.xml");
    EXPECT_EQ(odd.action, Action::Query);
    EXPECT_EQ(odd.server.host, kDefaultIanaEntry);
    EXPECT_EQ(PlanWhoisLookup("21.0.0.1", kDefaultIanaEntry, m_status, "x.xml").server.host, "whois.old.example");
}

TEST_F(WhoisLookupPlanTest, WithoutAServerTheUserIsAsked) {
    EXPECT_EQ(PlanWhoisLookup("8.8.8.8", "", m_shipped, "x.xml").action, Action::AskForServer);
    // The address is checked first.
    EXPECT_EQ(PlanWhoisLookup("10.0.0.1", "", m_shipped, "x.xml").action, Action::Refuse);
}

TEST_F(WhoisLookupPlanTest, AQueryLongerThanTheLineIsRefused) {
    // A valid address can be written at any length: zeros lead.
    const wxString fits = "0x" + wxString('0', 116) + "8080808";  // 125 characters, 8.8.8.8
    ASSERT_EQ(fits.length(), 125u);
    EXPECT_EQ(PlanWhoisLookup(fits, "whois.example", m_shipped, "x.xml").action, Action::Query);
    const wxString tooLong = "0x0" + fits.Mid(2);
    const WhoisLookupPlan plan = PlanWhoisLookup(tooLong, "whois.example", m_shipped, "x.xml");
    EXPECT_EQ(plan.action, Action::Refuse);
    EXPECT_TRUE(plan.text.Contains("is too long to send: a WhoIs query holds at most 125 characters")) << plan.text;
}

TEST(ParseServerEntry, ReadsHostAndPort) {
    EXPECT_EQ(ParseServerEntry("whois.ripe.net")->port, 43);
    EXPECT_EQ(ParseServerEntry("whois.ripe.net")->host, "whois.ripe.net");
    EXPECT_EQ(ParseServerEntry("localhost:65535")->port, 65535);
    EXPECT_EQ(ParseServerEntry("localhost:65535")->host, "localhost");
    EXPECT_FALSE(ParseServerEntry("localhost:65536"));
    EXPECT_FALSE(ParseServerEntry("localhost:+43"));
    EXPECT_EQ(ParseServerEntry("fe80::1")->host, "fe80::1");  // more than one colon: all host
}

}  // namespace
