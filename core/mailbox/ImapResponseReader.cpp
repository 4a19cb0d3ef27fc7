#include "core/mailbox/ImapResponseReader.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdint>

namespace {

// The literal's size announced at the end of a line, "{n}" (LITERAL+'s
// "{n+}" is the client's, but read the same); nothing when there is none.
// A size of more digits than any count is read as the largest.
std::optional<size_t> AnnouncedLiteral(std::string_view line) {
    if (line.empty() || line.back() != '}')
        return std::nullopt;
    const size_t open = line.rfind('{');
    if (open == std::string_view::npos)
        return std::nullopt;
    std::string_view digits = line.substr(open + 1, line.size() - open - 2);
    if (!digits.empty() && digits.back() == '+')
        digits.remove_suffix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (digits.size() > 18)
        return SIZE_MAX;
    size_t size = 0;
    for (const char c : digits)
        size = size * 10 + static_cast<size_t>(c - '0');
    return size;
}

}  // namespace

std::optional<ImapResponse> ImapResponseReader::Fail(const wxString& problem) {
    m_problem = problem;
    m_buffer.clear();
    m_taken = m_scanned = 0;
    return std::nullopt;
}

void ImapResponseReader::DropTaken() {
    // Kept bytes move down once the taken ones are most of the buffer, so
    // that a long conversation costs linear time.
    if (m_taken > 64 * 1024 && m_taken * 2 > m_buffer.size()) {
        m_buffer.erase(0, m_taken);
        m_taken = 0;
    }
}

bool ImapResponseReader::TakeLiteralBytes() {
    const size_t take = std::min(m_literalLeft, m_buffer.size() - m_taken);
    m_reply.literals.back().append(m_buffer, m_taken, take);
    m_taken += take;
    m_literalLeft -= take;
    DropTaken();
    return m_literalLeft == 0;
}

std::optional<ImapResponse> ImapResponseReader::Next() {
    if (!m_problem.empty())
        return std::nullopt;
    for (;;) {
        if (m_literalLeft > 0 && !TakeLiteralBytes())
            return std::nullopt;
        const size_t end = m_buffer.find('\n', m_taken + m_scanned);
        if (end == std::string::npos) {
            m_scanned = m_buffer.size() - m_taken;
            if (m_reply.text.size() + m_scanned > m_maxLineBytes)
                return Fail(_("the server sent a reply line longer than allowed"));
            return std::nullopt;
        }
        std::string_view line(m_buffer.data() + m_taken, end - m_taken);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (m_reply.text.size() + line.size() > m_maxLineBytes)
            return Fail(_("the server sent a reply line longer than allowed"));
        m_reply.text.append(line);
        m_taken = end + 1;
        m_scanned = 0;
        const std::optional<size_t> literal = AnnouncedLiteral(line);
        if (!literal) {
            DropTaken();
            ImapResponse reply = std::move(m_reply);
            m_reply = ImapResponse();
            m_literalBytes = 0;
            return reply;
        }
        if (*literal > m_maxLiteralBytes - m_literalBytes)
            return Fail(_("the server sent more than the program reads at once"));
        m_literalBytes += *literal;
        m_literalLeft = *literal;
        m_reply.literals.emplace_back();
    }
}
