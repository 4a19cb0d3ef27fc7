// Collects the bytes a server sends until they hold one whole SMTP reply:
// any number of "ddd-text" lines and a last "ddd text" line, however the
// network split them. The buffer is bounded so that a server cannot make
// the program hold an endless reply.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string>

struct SmtpReply {
    int code = 0;      // the reply code; 0 when the text is not a valid reply
    std::string text;  // the reply's bytes as received, line ends included
};

class SmtpReplyReader {
public:
    static constexpr size_t kDefaultLimit = 64 * 1024;

    explicit SmtpReplyReader(size_t limit = kDefaultLimit) : m_limit(limit) {}

    void Feed(const std::string& bytes) { m_pending += bytes; }

    // The first whole reply, removed from the buffer; nothing while it is
    // incomplete. A line that is not of the reply form ends the reply with
    // code 0.
    std::optional<SmtpReply> TakeReply();

    // True when more than the limit is buffered without a whole reply.
    bool Overflowed() const { return m_pending.size() > m_limit; }
    // How many more bytes may arrive before the limit is passed.
    size_t Room() const { return m_pending.size() > m_limit ? 0 : m_limit - m_pending.size() + 1; }

    const std::string& Pending() const { return m_pending; }

private:
    size_t m_limit;
    std::string m_pending;
};

// Reply bytes as text: UTF-8 when they are valid UTF-8, otherwise each byte
// as its Latin-1 character, so no reply is ever shown as nothing.
wxString ReplyBytesToText(const std::string& bytes);
