// Moving lines of the abuse-string list up and down.
#include "core/whois/AbuseStringList.h"

#include <gtest/gtest.h>

// The selection follows the moved line. At an end of the list, or with an index outside it such as
// -1 or 2 for two lines, neither the list nor the selection changes. An empty line cannot be
// moved.
TEST(AbuseStringList, MovesExchangeNeighboursAndStopAtTheEnds) {
    const struct {
        const char* what;
        const char* lines;
        int selected;
        bool up;
        const char* after;
        int selectedAfter;
    } cases[] = {
        {"up", "a b c", 1, true, "b a c", 0},
        {"down", "a b c", 1, false, "a c b", 2},
        {"last up", "a b c", 2, true, "a c b", 1},
        {"first down", "a b c", 0, false, "b a c", 1},
        {"first up", "a b c", 0, true, "a b c", 0},
        {"last down", "a b c", 2, false, "a b c", 2},
        {"one line up", "a", 0, true, "a", 0},
        {"one line down", "a", 0, false, "a", 0},
        {"no selection up", "a b", -1, true, "a b", -1},
        {"no selection down", "a b", -1, false, "a b", -1},
        {"selection beyond the list", "a b", 2, true, "a b", 2},
        {"empty line stays", "a  c", 1, true, "a  c", 1},
        {"empty list", "", -1, false, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The '\0' switches off backslash escaping, and the double blank in "a  c" gives an empty
        // middle line.
        wxArrayString lines = wxSplit(c.lines, ' ', '\0');
        // Makes the list truly empty, whatever wxSplit returns for an empty text.
        if (wxString(c.lines).empty())
            lines.clear();
        const int selected = c.up ? MoveLineUp(lines, c.selected) : MoveLineDown(lines, c.selected);
        EXPECT_EQ(wxJoin(lines, ' ', '\0'), c.after);
        EXPECT_EQ(selected, c.selectedAfter);
    }
}
