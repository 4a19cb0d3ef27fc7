#include "core/iana/IanaRegistry.h"

#include "core/whois/Ipv4Address.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

const wxString kShippedRegistry = wxString(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml";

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
    const IanaRecord future = RecordOf(registry, "250.1.2.3");
    EXPECT_EQ(future.whois, "");
    EXPECT_EQ(future.status, "RESERVED");
    EXPECT_EQ(future.designation, "Future use");
    EXPECT_EQ(RecordOf(registry, "1.1.1.1").whois, "whois.apnic.net");
    EXPECT_EQ(RecordOf(registry, "41.0.0.1").whois, "whois.afrinic.net");
    EXPECT_EQ(RecordOf(registry, "200.1.1.1").whois, "whois.lacnic.net");
}

TEST(IanaRegistry, FindsTheBlockOfTheParsedAddressNotOfTheTypedText) {
    IanaRegistry registry;
    ASSERT_TRUE(registry.Load(kShippedRegistry));
    // "010.1.1.1" is 8.1.1.1 (octal), an ARIN block; block 10 is private.
    EXPECT_EQ(RecordOf(registry, "010.1.1.1").designation, "Administered by ARIN");
    EXPECT_EQ(RecordOf(registry, "0x02.1.1.1").designation, "RIPE NCC");
    EXPECT_EQ(RecordOf(registry, "3221225985").designation, "Administered by ARIN");  // 192.0.2.1
}

class IanaRegistryFile : public testing::Test {
protected:
    bool LoadText(const wxString& xml) {
        const wxString path = m_dir.File("registry.xml");
        EXPECT_TRUE(WriteFileText(path, xml));
        return m_registry.Load(path);
    }
    TempDir m_dir;
    IanaRegistry m_registry;
};

TEST_F(IanaRegistryFile, ElementsOfAnotherNamespaceAreNotTheRegistrys) {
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
    EXPECT_EQ(record.designation, "Second");  // a later duplicate wins
    EXPECT_EQ(record.status, "ALLOCATED");
    EXPECT_FALSE(m_registry.FindIanaRecord(*ParseIpv4("9.0.0.1")));
}

TEST_F(IanaRegistryFile, AFileWithoutNamespaceCountsToo) {
    ASSERT_TRUE(LoadText("<registry><record><prefix>8/8</prefix><whois>w.example</whois></record>"
                         "<record><prefix>009</prefix><whois>never</whois></record></registry>"));
    EXPECT_EQ(RecordOf(m_registry, "8.1.2.3").whois, "w.example");
    EXPECT_FALSE(m_registry.FindIanaRecord(*ParseIpv4("9.1.2.3")));  // a prefix without "/" matches nothing
    EXPECT_EQ(m_registry.Updated(), "");
}

TEST_F(IanaRegistryFile, WhatIsNoRegistryIsNotLoaded) {
    EXPECT_FALSE(LoadText("<registry><record>"));  // not XML
    EXPECT_FALSE(m_registry.IsLoaded());
    EXPECT_FALSE(LoadText("<registries><record><prefix>008/8</prefix></record></registries>"));
    EXPECT_FALSE(LoadText("<registry xmlns='urn:example:other'/>"));
    EXPECT_FALSE(m_registry.FindIanaRecord(*ParseIpv4("8.8.8.8")));
    EXPECT_FALSE(m_registry.Load(m_dir.File("missing.xml")));
}

TEST_F(IanaRegistryFile, AnOversizedFileIsNotRead) {
    wxString xml = "<registry>";
    xml += wxString(' ', kMaxIanaRegistryBytes);
    EXPECT_FALSE(LoadText(xml + "</registry>"));
}

}  // namespace
