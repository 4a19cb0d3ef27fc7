#include "core/report/ReportNumber.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* current;
    const char* next;  // nullptr: not advanced
};

const NumberCase kNumbers[] = {
    {"ABC123", "ABC124"},
    {"ABC009", "ABC010"},  // the width stays
    {"JJ-001", "JJ-002"},
    {"JJ-009", "JJ-010"},
    {"JJ-099", "JJ-100"},
    {"JJ-999", "JJ-1000"},  // grows only when the value needs it
    {"199", "200"},
    {"9", "10"},
    {"A9", "A10"},
    {"R-1", "R-2"},
    {"000", "001"},
    {"00000000000000000001", "00000000000000000002"},  // many digits, small value
    {"N0002147483646", "N0002147483647"},
    {"N2147483646", "N2147483647"},
    {"N2147483647", "N2147483648"},
    {"N2147483648", nullptr},  // past 32 bits
    {"99999999999999999999", nullptr},
    {"R12X", nullptr},
    {"R-", nullptr},
    {"", nullptr},
    {"A\u0663", nullptr},  // a digit of another script
};

TEST(NextReportNumber, AdvancesTheTrailingDigits) {
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.current);
        const auto next = NextReportNumber(wxString::FromUTF8(c.current));
        if (c.next) {
            ASSERT_TRUE(next);
            EXPECT_EQ(*next, c.next);
        } else {
            EXPECT_FALSE(next) << *next;
        }
    }
}

}  // namespace
