/*
 * Reduces each colour to one luminance, weighted by channel, and compares two of them as a ratio
 * to decide whether a wanted colour is kept.
 */
#include "gui/ThemeColours.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(unsigned char channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const wxColour& colour) {
    return 0.2126 * Linear(colour.Red()) + 0.7152 * Linear(colour.Green()) + 0.0722 * Linear(colour.Blue());
}

}  // namespace

double ContrastRatio(const wxColour& first, const wxColour& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    // Larger over smaller, so argument order does not matter; white on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

wxColour ReadableOn(const wxColour& background, const wxColour& wanted, const wxColour& fallback) {
    return ContrastRatio(wanted, background) >= kReadableContrast ? wanted : fallback;
}
