// Hand-edited limits: only a whole number inside the range is taken.
#include "core/config/BoundedNumber.h"

#include "core/config/UserFileConfig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// A refused value gives the fallback 30 and is neither clamped nor cut: 3601 does not become 3600,
// and "12 seconds" does not become 12. Blanks inside quotes reach the reader as part of the value,
// so it has to accept them around the digits.
TEST(BoundedNumberTest, TakesOnlyAWholeNumberInsideTheRange) {
    const struct {
        const char* name;
        const char* file;
        long expected;
    } cases[] = {
        {"missing", "[Limits]\nOther=5\n", 30},
        {"inside", "[Limits]\nValue=45\n", 45},
        {"lowest", "[Limits]\nValue=1\n", 1},
        {"highest", "[Limits]\nValue=3600\n", 3600},
        {"below", "[Limits]\nValue=0\n", 30},
        {"above", "[Limits]\nValue=3601\n", 30},
        {"negative", "[Limits]\nValue=-5\n", 30},
        {"words", "[Limits]\nValue=lots\n", 30},
        {"number then words", "[Limits]\nValue=12 seconds\n", 30},
        {"fraction", "[Limits]\nValue=1.5\n", 30},
        {"empty", "[Limits]\nValue=\n", 30},
        {"beyond any long", "[Limits]\nValue=99999999999999999999999\n", 30},
        {"quoted with spaces", "[Limits]\nValue=\"  12  \"\n", 12},
    };
    // The rounds share one folder; each overwrites the file and opens a new object on it, so no
    // value carries over.
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileText(dir.File("Vantrel.ini"), c.file));
        const auto config = UserFileConfig::Open(dir.File("Vantrel.ini"), "Vantrel");
        ASSERT_TRUE(config);
        EXPECT_EQ(ReadBoundedNumber(*config, "/Limits/Value", 1, 3600, 30), c.expected);
    }
}
