// Where the main window opens for a stored rectangle and the display's work
// area: always wholly visible, never from numbers that overflow.
#include "core/app/FrameRect.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by the test framework beside FrameRect; this file's own.
static void PrintTo(const FrameRect& r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {

constexpr int kMax = 2147483647;
// Written as a subtraction because 2147483648 does not fit an int, so the literal could not simply
// be negated.
constexpr int kMin = -2147483647 - 1;

}  // namespace

// The expected values follow one order: the size is limited to the work area and raised to the
// minimum, then the position is moved until the rectangle fits. A window 600 wide at 1500 goes to
// 1280 - 600 = 680, and one 700 high at 5000 goes to 1024 - 700 = 324. Where the display is
// smaller than the minimum, the minimum wins and the window starts at the area's corner.
TEST(FrameRect, StoredRectangleIsFittedToTheWorkArea) {
    const FrameRect screen{0, 0, 1280, 1024};
    const struct {
        const char* what;
        FrameRect stored, area, want;
    } cases[] = {
        {"first run: place kept, minimum size", {10, 20, 0, 0}, screen, {10, 20, 400, 500}},
        {"a rectangle that fits is kept", {30, 40, 640, 700}, screen, {30, 40, 640, 700}},
        {"exactly the work area", {0, 0, 1280, 1024}, screen, {0, 0, 1280, 1024}},
        {"saved at twice the scale", {100, 80, 1800, 1500}, screen, {0, 0, 1280, 1024}},
        {"right of a monitor that is gone", {1500, 100, 600, 700}, screen, {680, 100, 600, 700}},
        {"below the display", {10, 5000, 600, 700}, screen, {10, 324, 600, 700}},
        {"far left", {-100000, 20, 600, 700}, screen, {0, 20, 600, 700}},
        {"hanging over the right edge", {1000, 20, 600, 700}, screen, {680, 20, 600, 700}},
        {"largest sizes", {10, 20, kMax, kMax}, screen, {0, 0, 1280, 1024}},
        {"largest position", {kMax, kMax, 600, 700}, screen, {680, 324, 600, 700}},
        {"smallest numbers", {kMin, kMin, kMin, kMin}, screen, {0, 0, 400, 500}},
        {"negative size", {10, 20, -5, -300}, screen, {10, 20, 400, 500}},
        {"below the minimum size", {10, 20, 399, 120}, screen, {10, 20, 400, 500}},
        {"monitor left of the primary one", {-1200, 50, 600, 700}, {-1280, 0, 1280, 1024}, {-1200, 50, 600, 700}},
        {"work area below a top panel", {10, 20, 0, 0}, {0, 32, 1280, 992}, {10, 32, 400, 500}},
        {"display smaller than the minimum", {50, 50, 900, 900}, {0, 0, 320, 240}, {0, 0, 400, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitFrameRect(c.stored, c.area, 400, 500), c.want);
    }
}

// The centre is the position plus half the size: 10 + 400 / 2 = 210 and 20 + 500 / 2 = 270. With
// the extreme numbers that sum lies outside the range of int, and the result must stop at the
// limit instead of wrapping to the other sign.
TEST(FrameRect, CentreOfAnyStoredRectangle) {
    EXPECT_EQ(FrameRect({10, 20, 400, 500}).CentreX(), 210);
    EXPECT_EQ(FrameRect({10, 20, 400, 500}).CentreY(), 270);
    EXPECT_EQ(FrameRect({kMax, kMax, kMax, kMax}).CentreX(), kMax);
    EXPECT_EQ(FrameRect({kMin, kMin, kMin, kMin}).CentreY(), kMin);
}
