// The server's replies cut out of the bytes it sends, literals and all.
// A literal ("{12}" at a line's end, then that many bytes) is taken as
// bytes however it reads, so a message's text never passes for a reply.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImapResponse {
    // The reply's lines joined, without their CR LF; each literal's "{n}"
    // stays where it stood, its bytes are in literals, in order.
    std::string text;
    std::vector<std::string> literals;
};

class ImapResponseReader {
public:
    // maxLiteralBytes bounds all the literals of one reply together.
    ImapResponseReader(size_t maxLineBytes, size_t maxLiteralBytes)
        : m_maxLineBytes(maxLineBytes), m_maxLiteralBytes(maxLiteralBytes) {}
    // For the replies to the next command, which may carry more or less.
    void SetMaxLiteralBytes(size_t bytes) { m_maxLiteralBytes = bytes; }

    // Bytes after a problem are dropped: nothing more is read.
    void Feed(std::string_view bytes) {
        if (m_problem.empty())
            m_buffer.append(bytes);
    }
    // The next whole reply among the bytes fed; nothing while it is still
    // coming, or once Problem() is set.
    std::optional<ImapResponse> Next();
    // Why the server's bytes are no IMAP the program reads (a reply past
    // its bounds, a broken literal); empty while they are.
    const wxString& Problem() const { return m_problem; }

private:
    bool TakeLiteralBytes();
    std::optional<ImapResponse> Fail(const wxString& problem);
    void DropTaken();

    const size_t m_maxLineBytes;
    size_t m_maxLiteralBytes;
    std::string m_buffer;
    size_t m_taken = 0;    // bytes of m_buffer already in m_reply
    size_t m_scanned = 0;  // bytes after m_taken searched for a line end
    ImapResponse m_reply;  // being put together
    size_t m_literalBytes = 0;
    size_t m_literalLeft = 0;
    wxString m_problem;
};
