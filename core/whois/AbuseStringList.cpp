#include "core/whois/AbuseStringList.h"

#include <utility>

namespace {

// A selected line that may move by `step` (-1 up, +1 down).
bool CanMove(const wxArrayString& lines, int selected, int step) {
    const int count = static_cast<int>(lines.size());
    if (selected < 0 || selected >= count || lines[selected].empty())
        return false;
    const int target = selected + step;
    return target >= 0 && target < count;
}

int Move(wxArrayString& lines, int selected, int step) {
    if (!CanMove(lines, selected, step))
        return selected;
    std::swap(lines[selected], lines[selected + step]);
    return selected + step;
}

}  // namespace

int MoveLineUp(wxArrayString& lines, int selected) { return Move(lines, selected, -1); }

int MoveLineDown(wxArrayString& lines, int selected) { return Move(lines, selected, +1); }
