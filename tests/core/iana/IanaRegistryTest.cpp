/*
 * Checks how IANA's address registry files are loaded and searched. Two tests read the shipped
 * IPv4 and IPv6 files and pin values out of them; the fixture tests write small or hostile XML
 * into a temporary folder and load that. Each path runs from a file through Load to a lookup by
 * parsed address, with FindIanaRecord taking an IPv4 address and Find one of either family. A
 * refused file must make Load return false and leave nothing to be found. The later tests hold
 * Load to its bounds on depth, text, attributes, size, memory and file access.
 */
#include "core/iana/IanaRegistry.h"

#include "core/net/IpAddress.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Both tests on the shipped files compare with dates, hosts and states found in these files, so
// replacing a file by a newer edition means going through those expectations again.
const wxString kShippedRegistry = wxString(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml";
const wxString kShippedRegistry6 = wxString(VANTREL_RESOURCES_DIR) + "/ipv6-unicast-address-assignments.xml";

// The address must be one ParseIpv4 accepts, since its result is dereferenced unchecked. A missing
// record is noted as a failure naming the address and then replaced by an empty one, so the
// caller's comparisons fail too instead of reading an empty optional.
IanaRecord RecordOf(const IanaRegistry& registry, const char* address) {
    const std::optional<IanaRecord> record = registry.FindIanaRecord(*ParseIpv4(address));
    EXPECT_TRUE(record) << address;
    return record.value_or(IanaRecord());
}

TEST(IanaRegistry, ReadsThePublishedFileAsItComes) {
    IanaRegistry registry;
    ASSERT_TRUE(registry.Load(kShippedRegistry));
    EXPECT_TRUE(registry.IsLoaded());
    EXPECT_EQ(registry.Updated(), "2019-12-27");

    const IanaRecord arin = RecordOf(registry, "8.8.8.8");
    EXPECT_EQ(arin.whois, "whois.arin.net");
    EXPECT_EQ(arin.status, "LEGACY");
    EXPECT_EQ(arin.designation, "Administered by ARIN");
    const IanaRecord ripe = RecordOf(registry, "2.16.0.1");
    EXPECT_EQ(ripe.whois, "whois.ripe.net");
    EXPECT_EQ(ripe.status, "ALLOCATED");
    EXPECT_EQ(ripe.designation, "RIPE NCC");
    // A reserved block is still a record: it is found, with status and designation, but has no
    // WHOIS host and no RDAP server.
    const IanaRecord future = RecordOf(registry, "250.1.2.3");
    EXPECT_EQ(future.whois, "");
    EXPECT_EQ(future.status, "RESERVED");
    EXPECT_EQ(future.designation, "Future use");
    EXPECT_EQ(RecordOf(registry, "1.1.1.1").whois, "whois.apnic.net");
    EXPECT_EQ(RecordOf(registry, "41.0.0.1").whois, "whois.afrinic.net");
    EXPECT_EQ(RecordOf(registry, "200.1.1.1").whois, "whois.lacnic.net");
    // The vectors are compared in order, so the https server has to stay ahead of the http one.
    EXPECT_EQ(arin.rdapServers, (std::vector<wxString>{"https://rdap.arin.net/registry", "http://rdap.arin.net/registry"}));
    EXPECT_EQ(ripe.rdapServers, std::vector<wxString>{"https://rdap.db.ripe.net/"});
    EXPECT_TRUE(future.rdapServers.empty());
    EXPECT_TRUE(registry.HoldsFamily(IpAddress::Family::V4));
    EXPECT_FALSE(registry.HoldsFamily(IpAddress::Family::V6));
    // An IPv6 address is a valid question to a registry holding only IPv4 blocks; the answer is no
    // record, not a block of the other family.
    EXPECT_FALSE(registry.Find(*ParseIpAddress("2a00::1")));
}

IanaRecord RecordOf6(const IanaRegistry& registry, const char* address) {
    const std::optional<IanaRecord> record = registry.Find(*ParseIpAddress(address));
    EXPECT_TRUE(record) << address;
    return record.value_or(IanaRecord());
}

TEST(IanaRegistry, ReadsThePublishedIpv6FileByItsPrefixes) {
    IanaRegistry registry;
    ASSERT_TRUE(registry.Load(kShippedRegistry6));
    EXPECT_EQ(registry.Updated(), "2019-11-06");
    EXPECT_TRUE(registry.HoldsFamily(IpAddress::Family::V6));
    EXPECT_FALSE(registry.HoldsFamily(IpAddress::Family::V4));

    const IanaRecord ripe = RecordOf6(registry, "2a00:1450:4864:20::52e");
    EXPECT_EQ(ripe.whois, "whois.ripe.net");
    EXPECT_EQ(ripe.designation, "RIPE NCC");  // from <description>
    EXPECT_EQ(ripe.status, "ALLOCATED");
    EXPECT_EQ(ripe.rdapServers, std::vector<wxString>{"https://rdap.db.ripe.net/"});
    // A /23 fixes the first group and the top seven bits of the second, so 2001:0200::/23 runs
    // from 2001:200 to 2001:3ff. The next address tried, 2001:400::1, is just past that end and
    // must give the neighbouring block.
    EXPECT_EQ(RecordOf6(registry, "2001:200::1").whois, "whois.apnic.net");    // 2001:0200::/23
    EXPECT_EQ(RecordOf6(registry, "2001:400::1").whois, "whois.arin.net");     // 2001:0400::/23
    EXPECT_EQ(RecordOf6(registry, "2001:1218::1").whois, "whois.lacnic.net");  // 2001:1200::/23
    EXPECT_EQ(RecordOf6(registry, "2c0f:fb50::1").whois, "whois.afrinic.net");
    EXPECT_EQ(RecordOf6(registry, "3000::1").status, "RESERVED");
    EXPECT_FALSE(registry.Find(*ParseIpAddress("4000::1")));  // outside every block
    EXPECT_FALSE(registry.Find(*ParseIpAddress("8.8.8.8")));  // the IPv4 registry's
}

TEST(IanaRegistry, FindsTheBlockOfTheParsedAddressNotOfTheTypedText) {
    IanaRegistry registry;
    ASSERT_TRUE(registry.Load(kShippedRegistry));
    // "010.1.1.1" is 8.1.1.1 (octal), an ARIN block; block 10 is private.
    EXPECT_EQ(RecordOf(registry, "010.1.1.1").designation, "Administered by ARIN");
    EXPECT_EQ(RecordOf(registry, "0x02.1.1.1").designation, "RIPE NCC");
    EXPECT_EQ(RecordOf(registry, "3221225985").designation, "Administered by ARIN");  // 192.0.2.1
}

// Gives each test a folder and a registry of its own. Within one test the registry is kept between
// loads, so later checks also see what an earlier load left behind.
class IanaRegistryFile : public testing::Test {
protected:
    // Overwrites the same file each time and returns what Load said about it. A failed write is
    // reported as a failure of its own, so it can't pass for a refused document.
    bool LoadText(const wxString& xml) {
        const wxString path = m_dir.File("registry.xml");
        EXPECT_TRUE(WriteFileText(path, xml));
        return m_registry.Load(path);
    }
    TempDir m_dir;
    IanaRegistry m_registry;
};

TEST_F(IanaRegistryFile, TheMostSpecificBlockWins) {
    // The wide block comes first on purpose: a search that stopped at the first match would answer
    // wide.example for 2001:200::7, which lies in both the /3 and the /23.
    ASSERT_TRUE(LoadText("<registry>"
                         "<record><prefix>2000::/3</prefix><whois>wide.example</whois></record>"
                         "<record><prefix>2001:0200::/23</prefix><whois>narrow.example</whois></record>"
                         "<record><prefix>2001:0200::/23</prefix><whois>later.example</whois></record>"
                         "<record><prefix>2001:db8::1</prefix><whois>no-length.example</whois></record>"
                         "<record><prefix>2001:zz::/16</prefix><whois>broken.example</whois></record>"
                         "<record><prefix>::ffff:0:0/96</prefix><whois>mapped.example</whois></record>"
                         "<record><prefix>256/8</prefix><whois>no-octet.example</whois></record>"
                         "</registry>"));
    EXPECT_EQ(RecordOf6(m_registry, "2001:200::7").whois, "narrow.example");  // of two alike the first
    // The /23 ends at 2001:3ff, so only 2000::/3, which reaches up to 3fff, is left to match.
    EXPECT_EQ(RecordOf6(m_registry, "2001:400::7").whois, "wide.example");
    EXPECT_EQ(RecordOf6(m_registry, "2001:db8::1").whois, "wide.example");  // a prefix needs its length
    // Neither the IPv4-mapped prefix ::ffff:0:0/96 nor 256/8, whose number doesn't fit an octet,
    // may turn into an IPv4 block. The unusable records are passed over without failing the load.
    EXPECT_FALSE(m_registry.Find(*ParseIpAddress("1.2.3.4")));  // no IPv4 block at all
    EXPECT_FALSE(m_registry.HoldsFamily(IpAddress::Family::V4));
}

TEST_F(IanaRegistryFile, ElementsOfAnotherNamespaceAreNotTheRegistrys) {
    // The registry's own elements carry the prefix i here, so they have to be recognised by
    // namespace and local name, not by the tag as written.
    ASSERT_TRUE(LoadText("<?xml version='1.0' encoding='UTF-8'?>\n"
                         "<i:registry xmlns:i='http://www.iana.org/assignments' xmlns:x='urn:example:other'>"
                         "<i:updated>2026-01-02</i:updated>"
                         "<i:record><i:prefix>008/8</i:prefix><x:whois>evil.example</x:whois>"
                         "<i:designation>First</i:designation><i:status>ALLOCATED</i:status>"
                         "<i:whois>whois.first.example</i:whois><i:designation>Second</i:designation>"
                         "<i:rdap><i:server>https://rdap.example/</i:server></i:rdap></i:record>"
                         "</i:registry>"));
    EXPECT_EQ(m_registry.Updated(), "2026-01-02");
    const IanaRecord record = RecordOf(m_registry, "8.0.0.1");
    EXPECT_EQ(record.whois, "whois.first.example");
    // This is the reverse of the rule for whole records, where the first of two with the same
    // prefix is kept.
    EXPECT_EQ(record.designation, "Second");  // a later duplicate wins
    EXPECT_EQ(record.status, "ALLOCATED");
    EXPECT_FALSE(m_registry.FindIanaRecord(*ParseIpv4("9.0.0.1")));
}

TEST_F(IanaRegistryFile, AFileWithoutNamespaceCountsToo) {
    ASSERT_TRUE(LoadText("<registry><record><prefix>8/8</prefix><whois>w.example</whois></record>"
                         "<record><prefix>009</prefix><whois>never</whois></record></registry>"));
    // The prefix is written 8/8 here and 008/8 elsewhere; leading zeros make no difference to the
    // block.
    EXPECT_EQ(RecordOf(m_registry, "8.1.2.3").whois, "w.example");
    EXPECT_FALSE(m_registry.FindIanaRecord(*ParseIpv4("9.1.2.3")));  // a prefix without "/" matches nothing
    // A missing date doesn't stop a file from loading; it just reads as empty.
    EXPECT_EQ(m_registry.Updated(), "");
}

TEST_F(IanaRegistryFile, WhatIsNoRegistryIsNotLoaded) {
    EXPECT_FALSE(LoadText("<registry><record>"));  // not XML
    EXPECT_FALSE(m_registry.IsLoaded());
    // From here on the XML is well-formed: first the root has another name, then the right name in
    // a foreign namespace. Either is enough for a refusal.
    EXPECT_FALSE(LoadText("<registries><record><prefix>008/8</prefix></record></registries>"));
    EXPECT_FALSE(LoadText("<registry xmlns='urn:example:other'/>"));
    EXPECT_FALSE(m_registry.FindIanaRecord(*ParseIpv4("8.8.8.8")));
    EXPECT_FALSE(m_registry.Load(m_dir.File("missing.xml")));
}

TEST_F(IanaRegistryFile, ElementsNestedWithoutEndAreRefusedWithoutEndingTheProgram) {
    // Freed one call per level, a tree this deep overran the stack: as a
    // whole document, and as the half-read tree of one never closed.
    const int levels = 300000;
    wxString opened, closed;
    // Each opening tag has 3 characters and each closing one 4, so the two strings grow to 900,000
    // and 1,200,000 characters without being reallocated on the way.
    opened.reserve(3 * levels);
    for (int i = 0; i < levels; ++i)
        opened += "<a>";
    closed.reserve(4 * levels);
    for (int i = 0; i < levels; ++i)
        closed += "</a>";
    // The first document is well-formed, so only its depth speaks against it; the second also
    // breaks off before any element is closed.
    EXPECT_FALSE(LoadText("<registry>" + opened + closed + "</registry>"));
    EXPECT_FALSE(LoadText("<registry>" + opened));
    EXPECT_FALSE(m_registry.IsLoaded());

    // What only looks like nesting is not counted.
    wxString decoys = "<registry><updated>2026-01-02</updated><!--";
    for (int i = 0; i < 100; ++i)
        decoys += "<a>";
    // The attribute value holds two ">" that end no tag, and the section holds two "<c>" that open
    // none. A scan that took either at face value would lose count of the depth.
    decoys += "--><note title='>x>'/><![CDATA[<c><c>]]>";
    // These are real levels: with the root the depth is 61, which must be accepted. Counting the
    // 100 tags in the comment as well would give 161.
    for (int i = 0; i < 60; ++i)
        decoys += "<d>";
    for (int i = 0; i < 60; ++i)
        decoys += "</d>";
    EXPECT_TRUE(LoadText(decoys + "</registry>"));
}

wxString Repeated(const wxString& piece, int times) {
    wxString text;
    text.reserve(piece.length() * times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// " a0='' a1='' ...": attributes of different names, as XML requires.
wxString NumberedAttributes(int count) {
    // Each attribute starts with a space, so the result can directly follow an element's name.
    wxString attributes;
    for (int i = 0; i < count; ++i)
        attributes += wxString::Format(" a%d=''", i);
    return attributes;
}

wxString RegistryAround(const wxString& record) {
    return "<registry><updated>2026-01-02</updated>" + record +
           "<record><prefix>008/8</prefix><whois>whois.arin.net</whois><status>LEGACY</status></record></registry>";
}

// The toolkit copies an element's whole text again for every line,
// reference or section of it, and walks all of an element's attributes for
// each new one: a few hundred kilobytes of either kept it busy for minutes.
// No registry holds more than a few lines between two tags or more than a
// few attributes on an element, so such a file is refused before it is read.
TEST_F(IanaRegistryFile, TextAndAttributesTheToolkitWouldCopyWithoutEndAreRefused) {
    const struct {
        const char* name;
        wxString record;
    } cases[] = {
        {"many short lines", "<record><designation>" + Repeated("a\n", 20000) + "</designation></record>"},
        {"one long line", "<record><designation>" + Repeated("a", 100000) + "</designation></record>"},
        {"many references", "<record><designation>" + Repeated("&amp;", 20000) + "</designation></record>"},
        {"many lines in a section",
         "<record><designation><![CDATA[" + Repeated("a\n", 20000) + "]]></designation></record>"},
        {"many attributes", "<record" + NumberedAttributes(10000) + "/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadText(RegistryAround(c.record)));
        EXPECT_FALSE(m_registry.FindIanaRecord(*ParseIpv4("8.8.8.8")));
    }

    // The bounds hold between two tags, not for the file: long footnotes
    // of many lines each, and a registry's few attributes, are read.
    const wxString footnote = "<footnote anchor='1' a='1' b=\"2\">" + Repeated("See &lt;RFC 1466&gt;.\n", 12) +
                              "<xref type='rfc' data='rfc1466'/>" + Repeated("More &#x41; text.\n", 12) +
                              "</footnote>";
    // Each footnote has 24 lines, but the xref element splits them into two runs of 12. The 200
    // copies come to 4,800 lines in all, so a bound counted over the whole file would wrongly
    // refuse this.
    EXPECT_TRUE(LoadText(RegistryAround(Repeated(footnote, 200))));
    // The same registry object has just refused five files; a good one must still load into it and
    // answer.
    EXPECT_EQ(RecordOf(m_registry, "8.8.8.8").whois, "whois.arin.net");
}

TEST_F(IanaRegistryFile, AnOversizedFileIsNotRead) {
    wxString xml = "<registry>";
    // The spaces alone use up the limit, and the two root tags add 21 characters, so the file is
    // just over it.
    xml += wxString(' ', kMaxIanaRegistryBytes);
    EXPECT_FALSE(LoadText(xml + "</registry>"));
}

// The peak memory of this process so far, in KiB.
long PeakMemoryKiB() {
    // On Linux ru_maxrss is a high-water mark that never falls, so the difference of two readings
    // shows by how much the peak rose between them, even if the memory was freed again.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Entities nested ten deep, each ten of the one below: a billion "lol"s
// when expanded.
wxString LaughingDoctype() {
    wxString doctype = "<?xml version='1.0'?>\n<!DOCTYPE registry [\n<!ENTITY lol0 \"lol\">\n";
    // Each level is ten times the one below: lol1 stands for 30 characters, lol2 for 300, and lol9
    // for 3,000,000,000, all from a few short declarations.
    for (int level = 1; level <= 9; ++level) {
        doctype += wxString::Format("<!ENTITY lol%d \"", level);
        for (int i = 0; i < 10; ++i)
            doctype += wxString::Format("&lol%d;", level - 1);
        doctype += "\">\n";
    }
    return doctype + "]>\n";
}

// A downloaded file is as hostile as it likes: entities that expand to
// gigabytes and entities that name files on this machine are refused,
// without the memory growing and without the named file being opened.
TEST_F(IanaRegistryFile, HostileDocumentsAreRefusedWithoutExpansionOrFileAccess) {
    const wxString secret = m_dir.File("secret.txt");
    ASSERT_TRUE(WriteFileText(secret, "TOP-SECRET"));
    // The watch is set up only after the file has been written, since that write opens the file
    // too and would be reported. Non-blocking mode keeps the descriptor from ever holding up the
    // test.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, secret.fn_str(), IN_OPEN | IN_ACCESS), 0);
    const wxString secretUri = "file://" + secret;
    // The first three cases use their entity in the content or an attribute. The last two have
    // harmless content and refer to the outside only in the document type, so the declaration
    // alone must lead to refusal.
    const struct {
        const char* name;
        wxString xml;
    } cases[] = {
        {"laughs in content", LaughingDoctype() + "<registry><updated>&lol9;</updated></registry>"},
        {"laughs in an attribute", LaughingDoctype() + "<registry id='&lol9;'><updated>2020-01-01</updated></registry>"},
        {"external entity",
         "<?xml version='1.0'?>\n<!DOCTYPE registry [<!ENTITY x SYSTEM '" + secretUri +
             "'>]>\n<registry><updated>&x;</updated></registry>"},
        {"external parameter entity",
         "<?xml version='1.0'?>\n<!DOCTYPE registry [<!ENTITY % x SYSTEM '" + secretUri +
             "'> %x;]>\n<registry><updated>2020-01-01</updated></registry>"},
        {"external document type", "<?xml version='1.0'?>\n<!DOCTYPE registry SYSTEM '" + secretUri +
                                       "'>\n<registry><updated>2020-01-01</updated></registry>"},
    };
    // Read after the documents have been built, so their own memory isn't counted against loading
    // them.
    const long before = PeakMemoryKiB();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadText(c.xml));
        // Three of the documents carry a plain date, which must not be kept from a file that was
        // refused.
        EXPECT_EQ(m_registry.Updated(), "");
        EXPECT_FALSE(m_registry.FindIanaRecord(*ParseIpv4("8.8.8.8")));
    }
    // The bound is 64 MiB, given in KiB. Expanding lol9 even once would take about 3 GB.
    EXPECT_LT(PeakMemoryKiB() - before, 64 * 1024);
    // The kernel queues an event as the file is opened, so after the loads a poll with no waiting
    // time is enough: 0 means that no event is pending.
    pollfd events{watcher, POLLIN, 0};
    EXPECT_EQ(poll(&events, 1, 0), 0) << "the named file was opened";
    close(watcher);
}

}  // namespace
