#include "core/trace/ReceivedFields.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool IsReceivedName(std::wstring_view name) {
    constexpr std::wstring_view kReceived = L"received";
    if (name.size() != kReceived.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (Lower(name[i]) != kReceived[i])
            return false;
    return true;
}

}  // namespace

ReceivedFieldReader::ReceivedFieldReader(std::wstring_view text) : m_text(text) {
    Line line = LineAt(0);
    while (line.start < m_text.size() && IsEmpty(line))
        line = LineAt(line.next);
    // The separator line of an mbox file, when the message was copied from one.
    if (m_text.substr(line.start, 5) == L"From ")
        line = LineAt(line.next);
    m_pos = line.start;
}

ReceivedFieldReader::Line ReceivedFieldReader::LineAt(size_t start) const {
    if (start >= m_text.size())
        return {m_text.size(), m_text.size(), m_text.size()};
    const size_t lineFeed = m_text.find(L'\n', start);
    if (lineFeed == std::wstring_view::npos)
        return {start, m_text.size(), m_text.size()};
    const size_t end = lineFeed > start && m_text[lineFeed - 1] == L'\r' ? lineFeed - 1 : lineFeed;
    return {start, end, lineFeed + 1};
}

bool ReceivedFieldReader::IsEmpty(const Line& line) const {
    for (size_t i = line.start; i < line.end; ++i)
        if (!IsBlank(m_text[i]) && m_text[i] != L'\r')
            return false;
    return true;
}

size_t ReceivedFieldReader::FieldNameLength(const Line& line) const {
    // Printable ASCII but the colon (RFC 5322), then blanks (the obsolete
    // form) before the colon.
    size_t i = line.start;
    while (i < line.end && m_text[i] > L' ' && m_text[i] < 127 && m_text[i] != L':')
        ++i;
    const size_t nameEnd = i;
    while (i < line.end && IsBlank(m_text[i]))
        ++i;
    if (nameEnd == line.start || i == line.end || m_text[i] != L':')
        return 0;
    return nameEnd - line.start;
}

std::optional<FieldSpan> ReceivedFieldReader::Next() {
    while (!m_done) {
        Line line = LineAt(m_pos);
        if (line.start >= m_text.size() || IsEmpty(line)) {
            m_done = true;
            break;
        }
        m_pos = line.next;
        const size_t nameLength = FieldNameLength(line);
        if (nameLength == 0 || !IsReceivedName(m_text.substr(line.start, nameLength)))
            continue;  // another field, or a line that goes on the field above
        FieldSpan field;
        field.nameStart = line.start;
        field.valueStart = m_text.find(L':', line.start + nameLength) + 1;
        field.end = line.end;
        for (Line more = LineAt(m_pos); more.start < m_text.size() && !IsEmpty(more); more = LineAt(more.next)) {
            if (!IsBlank(m_text[more.start]) && FieldNameLength(more) != 0)
                break;
            field.end = more.end;
            m_pos = more.next;
        }
        return field;
    }
    return std::nullopt;
}
