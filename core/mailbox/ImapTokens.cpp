#include "core/mailbox/ImapTokens.h"

#include <algorithm>
#include <cctype>

bool ImapToken::IsAtom(std::string_view word) const {
    // IMAP's words are ASCII: bytes compared, any others never equal.
    const auto sameLetter = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    return kind == Kind::Atom && std::equal(text.begin(), text.end(), word.begin(), word.end(), sameLetter);
}

ImapToken ImapTokens::Next() {
    const std::string& text = m_reply->text;
    while (m_at < text.size() && text[m_at] == ' ')
        ++m_at;
    if (m_at == text.size())
        return {ImapToken::Kind::End, {}};
    switch (text[m_at]) {
        case '(':
            ++m_at;
            return {ImapToken::Kind::Open, {}};
        case ')':
            ++m_at;
            return {ImapToken::Kind::Close, {}};
        case '"': return Quoted();
        case '{': return Literal();
        default: return Atom();
    }
}

ImapToken ImapTokens::Quoted() {
    const std::string& text = m_reply->text;
    ImapToken token{ImapToken::Kind::String, {}};
    for (size_t at = m_at + 1; at < text.size(); ++at) {
        if (text[at] == '"') {
            m_at = at + 1;
            return token;
        }
        if (text[at] == '\\' && ++at == text.size())
            break;
        token.text.push_back(text[at]);
    }
    m_at = text.size();
    return {ImapToken::Kind::Bad, {}};
}

ImapToken ImapTokens::Literal() {
    // The reader ended the line here for the literal, so its "{n}" runs to
    // the end of a line that the next text was joined to.
    const std::string& text = m_reply->text;
    const size_t close = text.find('}', m_at);
    if (close == std::string::npos || m_literal >= m_reply->literals.size()) {
        m_at = text.size();
        return {ImapToken::Kind::Bad, {}};
    }
    m_at = close + 1;
    return {ImapToken::Kind::String, m_reply->literals[m_literal++]};
}

ImapToken ImapTokens::Atom() {
    // A section in brackets belongs to its atom, spaces and lists in it
    // included: BODY[HEADER.FIELDS (DATE FROM)]<0>, [UIDVALIDITY 7].
    const std::string& text = m_reply->text;
    const size_t start = m_at;
    while (m_at < text.size()) {
        const char c = text[m_at];
        if (c == '[') {
            const size_t close = text.find(']', m_at);
            m_at = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        if (c == ' ' || c == '(' || c == ')' || c == '"' || c == '{')
            break;
        ++m_at;
    }
    return {ImapToken::Kind::Atom, text.substr(start, m_at - start)};
}

bool ImapTokens::SkipList() {
    for (int depth = 1; depth > 0;) {
        const ImapToken token = Next();
        if (token.Is(ImapToken::Kind::End) || token.Is(ImapToken::Kind::Bad))
            return false;
        if (token.Is(ImapToken::Kind::Open))
            ++depth;
        else if (token.Is(ImapToken::Kind::Close))
            --depth;
    }
    return true;
}

std::optional<uint64_t> ImapNumber(std::string_view digits, uint64_t max) {
    if (digits.empty() || digits.size() > 19)
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}
