// The About box's text and the build day it names.
#include "core/app/AboutText.h"
#include "core/app/Version.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>

// Compares the complete text, spaces and line breaks included, as a fixed head and tail around a
// middle that depends on two flags. The toolkit's version comes from the facts, 3, 0 and 2 giving
// "3.0.2", while the program's own version comes from the global constants, so raising it does not
// break the test.
TEST(AboutText, PiecesFollowTheBuild) {
    AboutFacts facts;
    facts.appName = "Vantrel";
    facts.buildDate = "April 13, 2015";
    facts.toolkitMajor = 3;
    facts.toolkitMinor = 0;
    facts.toolkitRelease = 2;
    facts.configDir = "/home/u/.config/Vantrel";
    const wxString head = "          Vantrel - a wxWidgets-based SPAM Reporter\n" +
                          wxString::Format("          Version %d.%d - Build: %d - on April 13, 2015\n",
                                           g_versionMajor, g_versionMinor, g_versionBuild) +
                          "               linked with wxWidgets 3.0.2" +
                          "\n                         Unicode version";
    const wxString tail = "\n                           Config files in:\n/home/u/.config/Vantrel";
    const wxString shared = "\n               using shared wxWidgets Libs";
    const wxString statics = "\n               using static wxWidgets Libs";
    const wxString release = "\n                           Release version";

    // All four combinations of the flags. The toolkit line is present in each, in one of two
    // wordings; the release line is added or left out, so false and false leave the static line
    // alone.
    const struct {
        bool sharedToolkit, releaseBuild;
        wxString middle;
    } cases[] = {
        {true, true, shared + release},
        {true, false, shared},
        {false, true, statics + release},
        {false, false, statics},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middle.utf8_string());
        facts.sharedToolkit = c.sharedToolkit;
        facts.releaseBuild = c.releaseBuild;
        EXPECT_EQ(AboutText(facts), head + c.middle + tail);
    }
    EXPECT_EQ(AboutCaption("Vantrel"), "About Vantrel");
}

TEST(AboutText, BuildDayInBothForms) {
    const struct {
        BuildDay day;
        const char* longForm;
    } cases[] = {
        {{2015, 4, 13}, "April 13, 2015"},
        {{2026, 12, 5}, "December 5, 2026"},
        {{2024, 1, 31}, "January 31, 2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongDateText(c.day), c.longForm);

    // This build's day: a real day, not after today, the same in both forms.
    const BuildDay built = BuildDate();
    // Asserted before the cast below: months count from 1 here but from 0 in wxDateTime, so April
    // goes in as 3, and a number outside 1 to 12 would name no month.
    ASSERT_TRUE(built.month >= 1 && built.month <= 12) << built.month;
    const wxDateTime day(static_cast<wxDateTime::wxDateTime_t>(built.day),
                         static_cast<wxDateTime::Month>(built.month - 1), built.year);
    ASSERT_TRUE(day.IsValid());
    // Both sides are midnight values, so a build made today compares equal and passes.
    EXPECT_LE(day, wxDateTime::Today());
    // The long form has the full month name and a comma, the short form neither: "April 13, 2015"
    // against "Apr 13 2015".
    EXPECT_EQ(LongBuildDateText(), day.Format("%B ") + wxString::Format("%d, %d", built.day, built.year));
    EXPECT_EQ(BuildDateText(), day.Format("%b ") + wxString::Format("%d %d", built.day, built.year));
}
