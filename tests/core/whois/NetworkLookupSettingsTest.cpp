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

}  // namespace
