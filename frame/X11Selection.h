// The X11 clipboard read with a bound. The toolkit fetches a selection
// whole, in a time that grows with the square of its size (100 MiB held
// the window for half a minute), and only then could the program see that
// it is too large. Read here on a display connection of its own, a
// selection is refused as soon as it proves larger than the bound, and
// one within it arrives in time that grows with its size.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

struct SelectionBytes {
    enum class Result {
        Read,        // bytes holds the selection
        NotOffered,  // the clipboard holds nothing in that target, or nobody owns it
        TooLarge,    // more than the bound: dropped as soon as that was known
        NoAnswer,    // no display, or the owner stopped answering
    };
    Result result = Result::NoAnswer;
    std::string bytes;
};

// The CLIPBOARD selection of the display named `display` (the toolkit's)
// in the target ("UTF8_STRING", "STRING"), up to maxBytes. Every wait for
// the owner is bounded by `patience`.
SelectionBytes ReadClipboardSelection(const std::string& display, const char* target, size_t maxBytes,
                                      std::chrono::milliseconds patience);
