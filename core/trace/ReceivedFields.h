// The Received fields of a message's header, newest first, as they stand
// in the text: the header runs from the top (blank lines and an mbox
// "From " line before it are passed over) to the first empty line. A line
// that begins with a blank or a tab, or that cannot begin a field (lost
// indentation, as some mail programs show folded lines), goes on the field
// above it. Only the header is read, one field at a time, so a reader that
// stops early never walks the rest of the message.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct FieldSpan {
    size_t nameStart = 0;   // where "Received" begins
    size_t valueStart = 0;  // just after its colon
    size_t end = 0;         // end of its last line, without the line end
};

class ReceivedFieldReader {
public:
    explicit ReceivedFieldReader(std::wstring_view text);

    // The next Received field down the header; nothing after the last.
    std::optional<FieldSpan> Next();

private:
    struct Line {
        size_t start = 0;
        size_t end = 0;   // without "\r\n" or "\n"
        size_t next = 0;  // start of the following line
    };
    Line LineAt(size_t start) const;
    bool IsEmpty(const Line& line) const;
    // Length of the field name before the colon, or 0 when the line
    // cannot begin a field.
    size_t FieldNameLength(const Line& line) const;

    std::wstring_view m_text;
    size_t m_pos = 0;  // start of the next line to read
    bool m_done = false;
};
