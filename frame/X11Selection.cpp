#include "frame/X11Selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <climits>
#include <memory>

namespace {

// How long the rest of a transfer found too large is read and dropped.
constexpr std::chrono::seconds kDrainTime{2};

// The connection, with the window the selection is delivered to.
class Requestor {
public:
    explicit Requestor(const std::string& display)
        : m_display(XOpenDisplay(display.empty() ? nullptr : display.c_str())) {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        // The chunks of a large selection are announced by property changes.
        XSelectInput(m_display, m_window, PropertyChangeMask);
    }
    ~Requestor() {
        if (!m_display)
            return;
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    Requestor(const Requestor&) = delete;
    Requestor& operator=(const Requestor&) = delete;

    ::Display* Get() const { return m_display; }
    ::Window WindowId() const { return m_window; }
    Atom Intern(const char* name) const { return XInternAtom(m_display, name, False); }

    // Waits for the next event of the given type at the window; false when
    // none came within patience.
    bool Next(int type, XEvent& event, std::chrono::milliseconds patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            while (XPending(m_display)) {
                XNextEvent(m_display, &event);
                if (event.type == type && event.xany.window == m_window)
                    return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
        }
    }

private:
    ::Display* m_display;
    ::Window m_window = 0;
};

// The property's value, taken and deleted (which, during an incremental
// transfer, asks the owner for the next chunk).
struct PropertyValue {
    Atom type = None;
    std::string bytes;
    long sizeHint = 0;  // of an INCR announcement: the least the whole selection holds
    bool overBound = false;  // more than the bound: deleted unread, bytes empty
};

// A property of more than maxBytes is deleted without being read: an owner
// may set a whole selection in one property, of any size.
PropertyValue TakeProperty(Display* display, Window window, Atom property, Atom incr, size_t maxBytes) {
    PropertyValue value;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) != Success)
        return value;
    XFree(data);
    data = nullptr;
    if (type != incr && after > maxBytes) {
        XDeleteProperty(display, window, property);
        value.type = type;
        value.overBound = true;
        return value;
    }
    if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &items,
                           &after, &data) != Success)
        return value;
    const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    value.type = type;
    if (!data)
        return value;
    if (type == incr && format == 32 && items > 0) {
        value.sizeHint = *reinterpret_cast<long*>(data);
        return value;
    }
    // Items of format 32 are longs in memory, whatever their wire size.
    const size_t itemSize = format == 32 ? sizeof(long) : static_cast<size_t>(format) / 8;
    value.bytes.assign(reinterpret_cast<const char*>(data), items * itemSize);
    return value;
}

}  // namespace

SelectionBytes ReadClipboardSelection(const std::string& display, const char* target, size_t maxBytes,
                                      std::chrono::milliseconds patience) {
    SelectionBytes result;
    Requestor requestor(display);
    if (!requestor.Get())
        return result;
    Display* dpy = requestor.Get();
    const Atom property = requestor.Intern("VANTREL_CLIPBOARD");
    const Atom incr = requestor.Intern("INCR");
    XConvertSelection(dpy, requestor.Intern("CLIPBOARD"), requestor.Intern(target), property, requestor.WindowId(),
                      CurrentTime);
    XFlush(dpy);
    XEvent event;
    if (!requestor.Next(SelectionNotify, event, patience))
        return result;
    if (event.xselection.property == None) {
        result.result = SelectionBytes::Result::NotOffered;
        return result;
    }
    PropertyValue first = TakeProperty(dpy, requestor.WindowId(), property, incr, maxBytes);
    if (first.type != incr) {
        result.result = first.overBound || first.bytes.size() > maxBytes ? SelectionBytes::Result::TooLarge
                                                                         : SelectionBytes::Result::Read;
        if (result.result == SelectionBytes::Result::Read)
            result.bytes = std::move(first.bytes);
        return result;
    }
    // An incremental transfer: the announced size is known before any byte.
    // A transfer found too large is read to its end without keeping it, for
    // a short while: an owner that cannot give up a transfer (xclip) would
    // answer nobody else until it ends.
    bool tooLarge = first.sizeHint < 0 || static_cast<unsigned long>(first.sizeHint) > maxBytes;
    const auto drainedBy = std::chrono::steady_clock::now() + kDrainTime;
    std::string bytes;
    for (;;) {
        if (tooLarge && std::chrono::steady_clock::now() > drainedBy)
            break;
        do {
            if (!requestor.Next(PropertyNotify, event, patience)) {
                result.result = tooLarge ? SelectionBytes::Result::TooLarge : SelectionBytes::Result::NoAnswer;
                return result;
            }
        } while (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue);
        PropertyValue chunk =
            TakeProperty(dpy, requestor.WindowId(), property, incr, tooLarge ? 0 : maxBytes - bytes.size());
        if (chunk.bytes.empty() && !chunk.overBound)
            break;  // the owner's empty chunk ends the transfer
        if (tooLarge)
            continue;
        if (chunk.overBound || chunk.bytes.size() > maxBytes - bytes.size()) {
            tooLarge = true;
            bytes.clear();
            bytes.shrink_to_fit();
            continue;
        }
        bytes += chunk.bytes;
    }
    if (tooLarge) {
        result.result = SelectionBytes::Result::TooLarge;
        return result;
    }
    result.result = SelectionBytes::Result::Read;
    result.bytes = std::move(bytes);
    return result;
}
