#include "core/app/FrameRect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int Centre(int start, int length) {
    const int64_t centre = start + static_cast<int64_t>(length) / 2;
    return static_cast<int>(
        std::clamp<int64_t>(centre, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Length clamped to [minimum, room], minimum winning when room is smaller.
int FitLength(int length, int minimum, int room) { return std::max(minimum, std::min(length, room)); }

// Start moved into [areaStart, areaStart + room - length]; areaStart when
// the length does not fit.
int FitStart(int start, int length, int areaStart, int room) {
    const int64_t last = static_cast<int64_t>(areaStart) + room - length;
    return static_cast<int>(std::max<int64_t>(areaStart, std::min<int64_t>(start, last)));
}

}  // namespace

int FrameRect::CentreX() const { return Centre(x, width); }
int FrameRect::CentreY() const { return Centre(y, height); }

FrameRect StoredFrameRect(const PrefTable& prefs) {
    return {prefs.Long(IE_MAINFRAME_X), prefs.Long(IE_MAINFRAME_Y), prefs.Long(IE_MAINFRAME_W),
            prefs.Long(IE_MAINFRAME_H)};
}

FrameRect FitFrameRect(const FrameRect& stored, const FrameRect& workArea, int minWidth, int minHeight) {
    FrameRect fitted;
    fitted.width = FitLength(stored.width, minWidth, workArea.width);
    fitted.height = FitLength(stored.height, minHeight, workArea.height);
    fitted.x = FitStart(stored.x, fitted.width, workArea.x, workArea.width);
    fitted.y = FitStart(stored.y, fitted.height, workArea.y, workArea.height);
    return fitted;
}
