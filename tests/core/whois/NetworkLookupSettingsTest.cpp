#include "core/whois/NetworkLookupSettings.h"

#include "core/config/ConfigFile.h"
#include "core/config/UserFileConfig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

std::unique_ptr<UserFileConfig> ConfigWith(const TempDir& dir, const wxString& text) {
    EXPECT_TRUE(WriteFileText(dir.File("Vantrel.ini"), text));
    return UserFileConfig::Open(dir.File("Vantrel.ini"), "Vantrel");
}

TEST(NetworkLookupSettings, TheContactLifetimeFallsBackToADayOutsideItsRange) {
    const TempDir dir;
    const struct {
        const char* text;
        std::chrono::seconds lifetime;
    } cases[] = {
        {"", 24h},
        {"[ContactCache]\nLifetimeHours=72\n", 72h},
        {"[ContactCache]\nLifetimeHours=1\n", 1h},
        {"[ContactCache]\nLifetimeHours=720\n", 720h},
        {"[ContactCache]\nLifetimeHours=0\n", 24h},
        {"[ContactCache]\nLifetimeHours=721\n", 24h},
        {"[ContactCache]\nLifetimeHours=a week\n", 24h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadContactLifetime(*ConfigWith(dir, c.text)), c.lifetime);
    }
}

TEST(NetworkLookupSettings, EachRegistrysPaceIsReadAndFallsBackOutsideItsRange) {
    const TempDir dir;
    const RegistryPaceSettings defaults = ReadRegistryPace(*ConfigWith(dir, ""));
    EXPECT_EQ(defaults.perMinute.at("LACNIC"), 10);
    EXPECT_EQ(defaults.perMinute.at("RIPE"), 30);
    EXPECT_EQ(defaults.backOff, 300s);

    const RegistryPaceSettings set = ReadRegistryPace(*ConfigWith(
        dir, "[RegistryPace]\nLACNIC=4\nRIPE=0\nARIN=601\nAPNIC=many\nAFRINIC=600\nRDAP=1\nOther=12\n"
             "BackOffSeconds=900\n"));
    EXPECT_EQ(set.perMinute.at("LACNIC"), 4);
    EXPECT_EQ(set.perMinute.at("RIPE"), 30);
    EXPECT_EQ(set.perMinute.at("ARIN"), 30);
    EXPECT_EQ(set.perMinute.at("APNIC"), 30);
    EXPECT_EQ(set.perMinute.at("AFRINIC"), 600);
    EXPECT_EQ(set.perMinute.at("RDAP"), 1);
    EXPECT_EQ(set.perMinute.at("Other"), 12);
    EXPECT_EQ(set.backOff, 900s);
    EXPECT_EQ(ReadRegistryPace(*ConfigWith(dir, "[RegistryPace]\nBackOffSeconds=5\n")).backOff, 300s);
}

}  // namespace
