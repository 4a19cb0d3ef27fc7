/*
 * Table-driven checks of QuotedLine, which cuts a text at its first CR or LF and then to a bound,
 * 64 characters unless the caller passes another, adding an ellipsis only when the bound cut
 * something off.
 */
#include "core/app/QuotedText.h"

#include <gtest/gtest.h>

namespace {

const wxString kEllipsis = wxString::FromUTF8("\xE2\x80\xA6");

TEST(QuotedLine, KeepsTheFirstLineAndCutsItToItsBound) {
    const struct {
        const char* name;
        wxString text;
        wxString quoted;
    } cases[] = {
        {"one short line", "198.51.100.23", "198.51.100.23"},
        {"empty", "", ""},
        {"the first of several lines", "Received: from x\nTo: y\n", "Received: from x"},
        {"a CR ends the line too", "first\rsecond", "first"},
        {"exactly the bound", wxString('a', 64), wxString('a', 64)},
        {"one over the bound", wxString('a', 65), wxString('a', 64) + kEllipsis},
        {"a whole message on one line", wxString('x', 100000) + "\nrest", wxString('x', 64) + kEllipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuotedLine(c.text), c.quoted);
    }
    // The ellipsis comes on top of the bound: 3 gives three letters plus the mark.
    EXPECT_EQ(QuotedLine("abcdef", 3), "abc" + kEllipsis);
}

}  // namespace
