#include "core/smtp/SmtpReplyReader.h"

#include "core/text/TextBytes.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class LineKind { Continued, Last, Invalid };

LineKind Classify(const std::string& line, int& code) {
    if (line.size() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2]))
        return LineKind::Invalid;
    code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    if (line.size() == 3 || line[3] == ' ')
        return LineKind::Last;
    return line[3] == '-' ? LineKind::Continued : LineKind::Invalid;
}

}  // namespace

std::optional<SmtpReply> SmtpReplyReader::TakeReply() {
    size_t start = 0;
    int firstCode = -1;
    for (;;) {
        const size_t lineFeed = m_pending.find('\n', start);
        if (lineFeed == std::string::npos)
            return std::nullopt;
        std::string line = m_pending.substr(start, lineFeed - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = lineFeed + 1;

        int code = 0;
        const LineKind kind = Classify(line, code);
        const bool sameCode = firstCode < 0 || firstCode == code;
        if (firstCode < 0)
            firstCode = code;
        if (kind == LineKind::Continued && sameCode)
            continue;

        SmtpReply reply;
        reply.code = (kind == LineKind::Last && sameCode) ? code : 0;
        reply.text = m_pending.substr(0, start);
        m_pending.erase(0, start);
        return reply;
    }
}

wxString ReplyBytesToText(const std::string& bytes) { return TextFromUtf8Bytes(bytes.data(), bytes.size()); }
