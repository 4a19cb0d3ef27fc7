#include "core/smtp/HeloName.h"

#include <gtest/gtest.h>

namespace {

TEST(HeloName, GivesTheFullNameOrElseTheAddressTheConnectionComesFrom) {
    EXPECT_EQ(ChooseHeloName("reporter.example.org", "192.0.2.1"), "reporter.example.org");
    for (const char* bare : {"vm", "localhost", "localhost.localdomain", "", "192.0.2.9", "vm."})
        EXPECT_EQ(ChooseHeloName(bare, "192.0.2.1"), "[192.0.2.1]") << bare;
    EXPECT_EQ(ChooseHeloName("vm", ""), "[127.0.0.1]");
}

TEST(HeloName, TowardALoopbackServerIsAFullNameOrTheLoopbackAddress) {
    const CancelFlag never;
    const wxString name = HeloNameToward("127.0.0.1", 25, SteadyClock::now() + std::chrono::seconds(5), never);
    EXPECT_TRUE(name == "[127.0.0.1]" || (name.Contains(".") && !name.StartsWith("["))) << name;
}

}  // namespace
