/*
 * Checks EnvelopeAddressProblem, which gives no value for an address fit for an SMTP envelope and
 * otherwise a text saying what is wrong with it. The first test takes addresses that sit exactly
 * on the limits for the local part and the whole path. The second goes one character past each
 * limit, so a limit that moves by one either way fails a test.
 */
#include "core/smtp/EnvelopeAddress.h"

#include <gtest/gtest.h>

namespace {

wxString Repeat(char c, size_t n) { return wxString(c, n); }

TEST(EnvelopeAddress, TakesPlainAsciiAddressesWithinTheLimitsOfMailServers) {
    const wxString longestLocal = Repeat('l', 64) + "@example.net";
    // 64 + 1 + 189 characters: with its brackets, the longest path there is.
    const wxString longestPath = Repeat('l', 64) + "@" + Repeat('d', 185) + ".net";
    // The constant counts the angle brackets, so 254 characters of address make 256. If it
    // changes, the test stops here instead of trying an address that is no longer at the limit.
    ASSERT_EQ(longestPath.length() + 2, kMaxPathOctets);
    for (const wxString& fine : {wxString("abuse@example.net"), longestLocal, longestPath})
        EXPECT_EQ(EnvelopeAddressProblem(fine), std::nullopt) << fine;
}

TEST(EnvelopeAddress, RefusesWhatIsNotWhatItLooksLikeAndWhatNoServerTakes) {
    const struct {
        const char* name;
        wxString address;
        // Only a fragment of the expected text. The Cyrillic case leaves its bracket open because
        // a visible character is quoted after its code point, as in (U+00E4, "ä").
        const char* problem;
    } cases[] = {
        {"right-to-left override", wxString::FromUTF8("abuse@ten.\u202Egro"),
         "it holds an invisible control or format character (U+202E)"},
        {"zero-width space", wxString::FromUTF8("ab\u200Buse@example.net"), "(U+200B)"},
        {"byte order mark", wxString::FromUTF8("\uFEFFabuse@example.net"), "(U+FEFF)"},
        {"NUL", wxString("abuse@ex", 8) + wxUniChar(0) + "ample.net", "(U+0000)"},
        {"tab", "abuse@\texample.net", "(U+0009)"},
        {"DEL", "abuse@example.net\x7f", "(U+007F)"},
        {"C1 control", wxString::FromUTF8("abuse@example.net\u0085"), "(U+0085)"},
        {"line separator", wxString::FromUTF8("abuse@example.net\u2028"), "(U+2028)"},
        {"letter outside ASCII", wxString::FromUTF8("abuse@exämple.net"),
         "it holds a character outside ASCII (U+00E4, \"ä\")"},
        {"Cyrillic a in place of a Latin one", wxString::FromUTF8("abuse@ex\u0430mple.net"), "(U+0430"},
        {"local part of 65", Repeat('l', 65) + "@example.net",
         "the part before the \"@\" is 65 characters long, and mail servers take at most 64"},
        {"domain of 256", "a@" + Repeat('d', 252) + ".net",
         "the domain is 256 characters long, and mail servers take at most 255"},
        {"path of 257", Repeat('l', 64) + "@" + Repeat('d', 186) + ".net",
         "it is 255 characters long, and mail servers take at most 254"},
    };
    // The domain of 256 makes an address of 258 characters, which is too long as a path as well,
    // so its case also fixes that the domain is reported first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<wxString> problem = EnvelopeAddressProblem(c.address);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->Find(wxString::FromUTF8(c.problem)), wxNOT_FOUND) << *problem;
    }
}

}  // namespace
