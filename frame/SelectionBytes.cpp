#include "frame/SelectionBytes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <climits>
#include <cstdint>
#include <memory>

namespace {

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
    // none came by the deadline.
    bool Next(int type, XEvent& event, std::chrono::steady_clock::time_point deadline) {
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

// The property's type among those the transfer knows.
struct KnownTypes {
    Atom incr, utf8String;

    SelectionType Of(Atom type) const {
        if (type == incr)
            return SelectionType::Incr;
        if (type == utf8String)
            return SelectionType::Utf8String;
        if (type == XA_STRING)
            return SelectionType::String;
        return SelectionType::Other;
    }
};

// Hands the property the owner set to the transfer and deletes it (which,
// during a transfer in chunks, asks the owner for the next one). Its bytes
// are read only when the transfer wants them: an owner may set a whole
// selection of any size in one property.
void TakeProperty(Display* display, Window window, Atom property, const KnownTypes& types,
                  SelectionTransfer& transfer) {
    SelectionProperty described;
    Atom type = None;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &described.format,
                           &items, &after, &data) != Success) {
        transfer.OwnerSilent(std::chrono::steady_clock::now());
        return;
    }
    XFree(data);
    data = nullptr;
    described.type = types.Of(type);
    described.size = after;
    std::string bytes;
    if (transfer.WantsBytes(described)) {
        if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type,
                               &described.format, &items, &after, &data) != Success) {
            transfer.OwnerSilent(std::chrono::steady_clock::now());
            return;
        }
        const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
        if (data && described.format == 32) {
            // Items of format 32 are longs in memory, whatever their wire size.
            for (unsigned long i = 0; i < items; ++i) {
                const auto item = static_cast<uint32_t>(reinterpret_cast<const long*>(data)[i]);
                bytes.append(reinterpret_cast<const char*>(&item), sizeof item);
            }
        } else if (data) {
            bytes.assign(reinterpret_cast<const char*>(data), items * static_cast<size_t>(described.format / 8));
        }
        described.type = types.Of(type);
        described.size = bytes.size();
    } else {
        XDeleteProperty(display, window, property);
    }
    transfer.Take(described, bytes, std::chrono::steady_clock::now());
}

SelectionBytes::Result ResultOf(SelectionTransfer::State state) {
    switch (state) {
        case SelectionTransfer::State::Read: return SelectionBytes::Result::Read;
        case SelectionTransfer::State::NotText: return SelectionBytes::Result::NotOffered;
        case SelectionTransfer::State::TooLarge: return SelectionBytes::Result::TooLarge;
        case SelectionTransfer::State::TooSlow: return SelectionBytes::Result::TooSlow;
        case SelectionTransfer::State::Waiting:
        case SelectionTransfer::State::NoAnswer: break;
    }
    return SelectionBytes::Result::NoAnswer;
}

}  // namespace

SelectionBytes ReadClipboardSelection(const std::string& display, const char* target, size_t maxBytes,
                                      SelectionTransfer::Clock::time_point deadline,
                                      std::chrono::milliseconds patience) {
    SelectionBytes result;
    Requestor requestor(display);
    if (!requestor.Get())
        return result;
    Display* dpy = requestor.Get();
    const Atom property = requestor.Intern("VANTREL_CLIPBOARD");
    const KnownTypes types{requestor.Intern("INCR"), requestor.Intern("UTF8_STRING")};
    SelectionTransfer transfer(maxBytes, deadline, patience);
    XConvertSelection(dpy, requestor.Intern("CLIPBOARD"), requestor.Intern(target), property, requestor.WindowId(),
                      CurrentTime);
    XFlush(dpy);
    XEvent event;
    if (!requestor.Next(SelectionNotify, event, transfer.WaitEnds(std::chrono::steady_clock::now()))) {
        transfer.OwnerSilent(std::chrono::steady_clock::now());
        result.result = ResultOf(transfer.GetState());
        return result;
    }
    if (event.xselection.property == None) {
        result.result = SelectionBytes::Result::NotOffered;
        return result;
    }
    TakeProperty(dpy, requestor.WindowId(), property, types, transfer);
    // A transfer in chunks: each new value of the property is the next one.
    while (!transfer.Finished()) {
        if (!requestor.Next(PropertyNotify, event, transfer.WaitEnds(std::chrono::steady_clock::now()))) {
            transfer.OwnerSilent(std::chrono::steady_clock::now());
            break;
        }
        if (event.xproperty.atom == property && event.xproperty.state == PropertyNewValue)
            TakeProperty(dpy, requestor.WindowId(), property, types, transfer);
    }
    result.result = ResultOf(transfer.GetState());
    if (result.result == SelectionBytes::Result::Read) {
        result.bytes = transfer.TakeBytes();
        result.type = transfer.TextType();
    }
    return result;
}
