#include "frame/ClipboardText.h"

#include "core/text/SelectionTransfer.h"
#include "frame/SelectionBytes.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace {

// How long the clipboard's owner may take to answer each request.
constexpr std::chrono::milliseconds kOwnerPatience{3000};

// The plain-text targets in the order they are taken, with the type their
// bytes are decoded as: wxTextDataObject would read STRING in the locale's
// encoding and yield an empty text for a Latin-1 byte it cannot map.
struct TextTarget {
    const char* x11Name;
    wxDataFormatId format;  // the toolkit's name for it
    SelectionType type;
};
const TextTarget kTargets[] = {
    {"UTF8_STRING", wxDF_UNICODETEXT, SelectionType::Utf8String},
    {"STRING", wxDF_TEXT, SelectionType::String},
};

ClipboardText FromX11(const std::string& display, size_t maxBytes) {
    ClipboardText result;
    // One deadline for every target asked for.
    const auto deadline = SelectionTransfer::Clock::now() + kClipboardDeadline;
    for (const TextTarget& target : kTargets) {
        const SelectionBytes selection =
            ReadClipboardSelection(display, target.x11Name, maxBytes, deadline, kOwnerPatience);
        if (selection.result == SelectionBytes::Result::TooLarge) {
            result.tooLarge = true;
            return result;
        }
        if (selection.result == SelectionBytes::Result::TooSlow) {
            result.tooSlow = true;
            return result;
        }
        if (selection.result != SelectionBytes::Result::Read)
            continue;
        wxString text = SelectionText(selection.type, selection.bytes);
        if (!text.empty()) {
            result.text = std::move(text);
            return result;
        }
    }
    return result;
}

// Elsewhere (Wayland, or text this program itself offers) the toolkit
// fetches the text whole; the bound then spares at least the decoding and
// the pane.
ClipboardText ThroughTheToolkit(size_t maxBytes) {
    ClipboardText result;
    wxClipboardLocker clipboard;
    if (!clipboard)
        return result;
    for (const TextTarget& target : kTargets) {
        // On GTK the toolkit answers yes for UTF8_STRING when only STRING is
        // offered; fetching it then brings no bytes and STRING is tried.
        if (!wxTheClipboard->IsSupported(target.format))
            continue;
        wxCustomDataObject data(target.format);
        if (!wxTheClipboard->GetData(data))
            continue;
        if (data.GetSize() > maxBytes) {
            result.tooLarge = true;
            return result;
        }
        wxString text =
            SelectionText(target.type, std::string_view(static_cast<const char*>(data.GetData()), data.GetSize()));
        if (!text.empty()) {
            result.text = std::move(text);
            return result;
        }
    }
    return result;
}

#ifdef GDK_WINDOWING_X11
// Text copied from one of this program's own panes is answered by this
// thread's event loop, which a read on a connection of its own would wait
// for in vain.
bool OwnedByThisProgram(GdkDisplay* display) {
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    const Window owner = XGetSelectionOwner(x, XInternAtom(x, "CLIPBOARD", False));
    return owner != None && gdk_x11_window_lookup_for_display(display, owner) != nullptr;
}
#endif

}  // namespace

ClipboardText ReadClipboardText(size_t maxBytes) {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    if (display && GDK_IS_X11_DISPLAY(display) && !OwnedByThisProgram(display))
        return FromX11(gdk_display_get_name(display), maxBytes);
#endif
    return ThroughTheToolkit(maxBytes);
}
