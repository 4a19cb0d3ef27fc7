// The X11 clipboard read with bounds. The toolkit fetches a selection
// whole, in a time that grows with the square of its size (100 MiB held
// the window for half a minute), and only then could the program see that
// it is too large. Read here on a display connection of its own, a
// selection is refused as soon as it proves larger than the bound, one
// within it arrives in time that grows with its size, and an owner that
// sends it slowly is given up at a deadline (see SelectionTransfer.h).
#pragma once

#include "core/text/SelectionTransfer.h"

#include <chrono>
#include <cstddef>
#include <string>

struct SelectionBytes {
    enum class Result {
        Read,        // bytes holds the selection, of type type
        NotOffered,  // the clipboard holds no text in that target, or nobody owns it
        TooLarge,    // more than the bound: dropped as soon as that was known
        TooSlow,     // not all of it came by the deadline
        NoAnswer,    // no display, or the owner stopped answering
    };
    Result result = Result::NoAnswer;
    std::string bytes;
    SelectionType type = SelectionType::Other;
};

// The CLIPBOARD selection of the display named `display` (the toolkit's)
// in the target ("UTF8_STRING", "STRING"), up to maxBytes, all of it by
// the deadline. Each wait for the owner lasts at most `patience`.
SelectionBytes ReadClipboardSelection(const std::string& display, const char* target, size_t maxBytes,
                                      SelectionTransfer::Clock::time_point deadline,
                                      std::chrono::milliseconds patience);
