// RDAP answers of the registries' shapes, and hostile ones, made into lines.
#include "core/whois/RdapAnswer.h"

#include "support/RdapPeer.h"

#include <gtest/gtest.h>

namespace {

TEST(RdapAnswer, ShowsTheNetworkAndItsEntitiesAndFindsTheAbuseEntity) {
    const struct {
        const char* fixture;
        const char* contact;  // "" for none
        std::vector<const char*> lines;  // that the text holds
    } cases[] = {
        // ARIN: the abuse entity nested in the registrant's.
        {"arin-nested.json",
         "security-team@samplehosting.example",
         {"Range:    198.51.100.0 - 198.51.100.255\n", "Name:     SHC-NET-1\n", "Type:     DIRECT ALLOCATION\n",
          "Entity:   SHC-99 (registrant): Sample Hosting Corp\n",
          "  Entity:   NOC1234-ARIN (technical): Network Operations <noc@samplehosting.example>\n",
          "  Entity:   SEC42-ARIN (abuse): Security Team <security-team@samplehosting.example>\n"}},
        // RIPE NCC: at the top.
        {"ripe-top.json",
         "noc-reports@carrier-de.example",
         {"Range:    2a00:1450:4864:: - 2a00:1450:4864:ffff:ffff:ffff:ffff:ffff\n", "Country:  DE\n",
          "Entity:   CDN1-RIPE (administrative, technical): Carrier DE Network Operations\n",
          "Entity:   CARRIER-DE-MNT (registrant):\n"}},
        // ARIN: of the abuse entity's addresses, the one its vCard marks as the abuse address.
        {"arin-several-emails.json",
         "abuse@examplecloud.example",
         {"  Entity:   ECLAB-ARIN (abuse): Example Cloud Abuse <hostmaster@examplecloud.example> "
          "<abuse@examplecloud.example> <legal@examplecloud.example>\n"}},
        // LACNIC: nested in the registrant's, an empty name left out.
        {"lacnic.json",
         "abuse@provedor-exemplo.example",
         {"Range:    200.160.0.0 - 200.160.15.255\n", "Type:     ALLOCATED PORTABLE\n", "Country:  BR\n",
          "  Entity:   PEX13 (abuse): Seguranca <abuse@provedor-exemplo.example>\n"}},
        // APNIC: the incident response team, its first address with no type marked.
        {"apnic.json",
         "abuse@samplenet-au.example",
         {"Entity:   IRT-SAMPLENET-AU (abuse): IRT-SAMPLENET-AU <abuse@samplenet-au.example> "
          "<noc@samplenet-au.example>\n"}},
        // AFRINIC: the abuse entity beside the others.
        {"afrinic.json",
         "abuse@sampletelecom-ng.example",
         {"Range:    196.200.0.0 - 196.200.15.255\n",
          "Entity:   STN2-AFRINIC (administrative, technical): Sample Telecom NOC <noc@sampletelecom-ng.example>\n"}},
        // The older form: no class name, IPv6 in full with "/128", IPv4 padded.
        {"old-form-v6.json", "abuse@oldnet.example", {"Range:    2a02:c00:: - 2a02:c07:ffff:ffff:ffff:ffff:ffff:ffff\n"}},
        {"old-form-v4.json", "seguridad@oldnet-ar.example", {"Range:    200.3.0.0 - 200.3.15.255\n"}},
        // No entity has the role, whatever its address says.
        {"no-abuse.json", "", {"Entity:   SNK1-AFRINIC (administrative, technical): Network Team <abuse-desk@samplenet.test>\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const RdapReading reading = ReadRdapAnswer(RdapFixture(c.fixture));
        ASSERT_TRUE(reading.readable) << reading.problem;
        for (const char* line : c.lines)
            EXPECT_TRUE(reading.text.Contains(wxString::FromUTF8(line))) << line << "\n---\n" << reading.text;
        EXPECT_EQ(reading.contact ? reading.contact->address : wxString(), c.contact);
        if (reading.contact) {
            EXPECT_EQ(reading.text.Mid(reading.contact->pos, reading.contact->len), c.contact);
        }
    }
}

TEST(RdapAnswer, AnAbuseEntityAtTheTopWinsOverANestedOne) {
    const RdapReading reading = ReadRdapAnswer(R"({"objectClassName": "ip network", "entities": [
        {"handle": "ORG", "roles": ["registrant"], "entities": [
            {"handle": "DEEP", "roles": ["abuse"], "vcardArray": ["vcard", [["email", {}, "text", "deep@x.example"]]]}]},
        {"handle": "TOP", "roles": ["Abuse"], "vcardArray": ["vcard", [
            ["email", {}, "text", "not an address"], ["EMAIL", {}, "text", "top@x.example"]]]}]})");
    ASSERT_TRUE(reading.contact);
    EXPECT_EQ(reading.contact->address, "top@x.example");
}

// The abuse entity nearest the top is the contact, however deep it sits;
// of two at the same depth the one shown first.
TEST(RdapAnswer, TheAbuseEntityNearestTheTopAndFirstShownIsTheContact) {
    const auto abuse = [](const char* address) {
        return std::string(R"({"roles": ["abuse"], "vcardArray": ["vcard", [["email", {}, "text", ")") + address +
               R"("]]]})";
    };
    const auto holding = [](const std::string& inner) {
        return R"({"roles": ["registrant"], "entities": [)" + inner + "]}";
    };
    const struct {
        const char* name;
        std::string entities;
        const char* contact;
    } cases[] = {
        {"only at depth 2", holding(holding(abuse("two@x.example"))), "two@x.example"},
        {"only at depth 3", holding(holding(holding(abuse("three@x.example")))), "three@x.example"},
        {"two at depth 2", holding(abuse("first@x.example")) + "," + holding(abuse("second@x.example")),
         "first@x.example"},
        {"two at the top", abuse("first@x.example") + "," + abuse("second@x.example"), "first@x.example"},
        {"a deeper one shown first", holding(holding(abuse("deep@x.example"))) + "," + holding(abuse("near@x.example")),
         "near@x.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RdapReading reading =
            ReadRdapAnswer(R"({"objectClassName": "ip network", "entities": [)" + c.entities + "]}");
        ASSERT_TRUE(reading.contact);
        EXPECT_EQ(reading.contact->address, c.contact);
        EXPECT_EQ(reading.text.Mid(reading.contact->pos, reading.contact->len), c.contact);
    }
}

TEST(RdapAnswer, WhatIsNoIpNetworkIsNotReadable) {
    const struct {
        const char* name;
        std::string body;
        const char* problem;
    } cases[] = {
        {"not found", RdapFixture("not-found.json"), "error 404: Not Found"},
        {"HTML", "<html><body>Too Many Requests</body></html>", "the answer is no JSON object"},
        {"broken JSON", R"({"objectClassName": "ip network", )", "the answer is no JSON object"},
        {"an array", "[1, 2]", "the answer is no JSON object"},
        {"a domain", R"({"objectClassName": "domain", "ldhName": "example.com"})",
         "the answer describes no IP network"},
        {"no class name and no range", R"({"handle": "X", "entities": []})", "the answer describes no IP network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RdapReading reading = ReadRdapAnswer(c.body);
        EXPECT_FALSE(reading.readable);
        EXPECT_EQ(reading.problem, c.problem);
        EXPECT_FALSE(reading.contact);
    }
}

TEST(RdapAnswer, HostileValuesStayOnTheirLineAndNestingIsBounded) {
    // Right-to-left override and a line break in a name, a name of a
    // megabyte, an address longer than a mail path, and entities nested far
    // deeper than any registry's.
    const std::string huge(1 << 20, 'x');
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += R"({"roles": ["abuse"], "vcardArray": ["vcard", [["email", {}, "text", "deep@x.example"]]], "entities": [)";
    for (int i = 0; i < 50000; ++i)
        deep += "]}";
    const std::string body = R"({"objectClassName": "ip network", "name": "NET\u202Eevil\nForged: line", "entities": [
        {"handle": ")" + huge + R"(", "roles": ["registrant"]},
        {"handle": "LONG", "roles": ["abuse"], "vcardArray": ["vcard", [["email", {}, "text", ")" +
                             std::string(300, 'a') + R"(@x.example"]]]}, )" + deep + "]}";
    const RdapReading reading = ReadRdapAnswer(body);
    ASSERT_TRUE(reading.readable) << reading.problem;
    EXPECT_TRUE(reading.text.StartsWith("Name:     NET<U+202E>evil Forged: line\n")) << reading.text.Left(200);
    EXPECT_FALSE(reading.text.Contains("\nForged"));
    EXPECT_LT(reading.text.length(), 20000u);
    EXPECT_TRUE(reading.text.Contains(wxString('x', kMaxRdapValueLength) + wxString(L"\u2026 (registrant)")));
    // The overlong address is shown, never chosen; the deep chain's first
    // entity, at the top, is.
    ASSERT_TRUE(reading.contact);
    EXPECT_EQ(reading.contact->address, "deep@x.example");
}

// An answer as large as the lookup takes: read within the bounds, and
// ended by the cancel flag.
TEST(RdapAnswer, AFloodOfEntitiesIsReadWithinTheBoundsAndStopsWhenCancelled) {
    const std::string flood = RdapEntityFlood(4u << 20);
    const RdapReading reading = ReadRdapAnswer(flood);
    ASSERT_TRUE(reading.readable) << reading.problem;
    ASSERT_TRUE(reading.contact);
    EXPECT_EQ(reading.contact->address, "abuse@flood.example");
    EXPECT_EQ(reading.text.Freq('\n'), kMaxRdapEntities);  // one line each, and no range
    EXPECT_FALSE(reading.stopped);

    CancelFlag stop;
    stop.Cancel();
    const RdapReading stopped = ReadRdapAnswer(flood, stop);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.readable);
    EXPECT_FALSE(stopped.contact);
    EXPECT_TRUE(stopped.text.empty());
}

}  // namespace

namespace {

TEST(RdapAnswer, GivesTheNetworksRangeFromItsEndsElseFromItsCidrBlocks) {
    const struct {
        const char* name;
        std::string answer;
        const char* range;  // "" for none
    } cases[] = {
        {"ARIN", RdapFixture("arin-nested.json"), "198.51.100.0 - 198.51.100.255"},
        {"IPv6 with /128", RdapFixture("ripe-top.json"), "2a00:1450:4864:: - 2a00:1450:4864:ffff:ffff:ffff:ffff:ffff"},
        {"padded IPv4", RdapFixture("old-form-v4.json"), "200.3.0.0 - 200.3.15.255"},
        {"one block", R"({"objectClassName": "ip network", "cidr0_cidrs": [{"v4prefix": "192.0.2.0", "length": 25}]})",
         "192.0.2.0 - 192.0.2.127"},
        {"blocks that follow each other",
         R"({"objectClassName": "ip network", "cidr0_cidrs": [{"v4prefix": "192.0.3.0", "length": 24},
            {"v4prefix": "192.0.2.0", "length": 24}]})",
         "192.0.2.0 - 192.0.3.255"},
        {"IPv6 block", R"({"objectClassName": "ip network", "cidr0_cidrs": [{"v6prefix": "2001:db8::", "length": 48}]})",
         "2001:db8:: - 2001:db8:0:ffff:ffff:ffff:ffff:ffff"},
        {"ends unreadable, blocks given",
         R"({"objectClassName": "ip network", "startAddress": "x", "endAddress": "192.0.2.9",
            "cidr0_cidrs": [{"v4prefix": "192.0.2.0", "length": 24}]})",
         "192.0.2.0 - 192.0.2.255"},
        {"blocks with a gap",
         R"({"objectClassName": "ip network", "cidr0_cidrs": [{"v4prefix": "192.0.2.0", "length": 24},
            {"v4prefix": "192.0.4.0", "length": 24}]})",
         ""},
        {"blocks that overlap",
         R"({"objectClassName": "ip network", "cidr0_cidrs": [{"v4prefix": "192.0.2.0", "length": 23},
            {"v4prefix": "192.0.3.0", "length": 24}]})",
         ""},
        {"a length too long", R"({"objectClassName": "ip network", "cidr0_cidrs": [{"v4prefix": "192.0.2.0", "length": 33}]})",
         ""},
        {"a length that is no number",
         R"({"objectClassName": "ip network", "cidr0_cidrs": [{"v4prefix": "192.0.2.0", "length": "24"}]})", ""},
        {"ends the wrong way round", R"({"startAddress": "192.0.2.9", "endAddress": "192.0.2.1"})", ""},
        {"no range", R"({"objectClassName": "ip network"})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RdapReading reading = ReadRdapAnswer(c.answer);
        ASSERT_TRUE(reading.readable) << reading.problem;
        EXPECT_EQ(reading.range ? reading.range->ToString() : wxString(), c.range);
    }
}

}  // namespace
