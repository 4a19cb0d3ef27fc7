#include "gui/DesktopDisplay.h"

#include <gdk/gdk.h>

bool DisplayAnswers() {
    GdkDisplay* display = gdk_display_open(nullptr);
    if (!display)
        return false;
    gdk_display_close(display);
    return true;
}
