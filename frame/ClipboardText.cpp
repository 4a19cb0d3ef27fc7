#include "frame/ClipboardText.h"

#include "core/text/TextBytes.h"
#include "frame/X11Selection.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace {

// How long the clipboard's owner may take to answer each request.
constexpr std::chrono::milliseconds kOwnerPatience{3000};

// The plain-text targets in the order they are taken, with the decoding of
// their bytes: wxTextDataObject would read STRING in the locale's encoding
// and yield an empty text for a Latin-1 byte it cannot map.
struct TextTarget {
    const char* x11Name;
    wxDataFormatId format;  // the toolkit's name for it
    wxString (*decode)(const char*, size_t);
};
const TextTarget kTargets[] = {
    {"UTF8_STRING", wxDF_UNICODETEXT, [](const char* bytes, size_t size) { return TextFromUtf8Bytes(bytes, size); }},
    {"STRING", wxDF_TEXT, TextFromLatin1Bytes},
};

// Some owners end the text with a NUL as C strings end; one inside the
// text is kept (as U+FFFD), with everything after it.
wxString Decode(const TextTarget& target, const char* bytes, size_t size) {
    while (size > 0 && bytes[size - 1] == '\0')
        --size;
    return target.decode(bytes, size);
}

ClipboardText FromX11(const std::string& display, size_t maxBytes) {
    ClipboardText result;
    for (const TextTarget& target : kTargets) {
        const SelectionBytes selection = ReadClipboardSelection(display, target.x11Name, maxBytes, kOwnerPatience);
        if (selection.result == SelectionBytes::Result::TooLarge) {
            result.tooLarge = true;
            return result;
        }
        if (selection.result != SelectionBytes::Result::Read)
            continue;
        wxString text = Decode(target, selection.bytes.data(), selection.bytes.size());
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
        wxString text = Decode(target, static_cast<const char*>(data.GetData()), data.GetSize());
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
