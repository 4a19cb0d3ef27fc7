// The parts of one server reply, left to right: atoms (numbers, flags,
// "BODY[HEADER.FIELDS (DATE)]" with its section), strings (quoted or
// literal) and the brackets of lists.
#pragma once

#include "core/mailbox/ImapResponseReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ImapToken {
    enum class Kind { Atom, String, Open, Close, End, Bad };
    Kind kind = Kind::End;
    std::string text;  // an atom's characters, a string's bytes unquoted

    bool Is(Kind k) const { return kind == k; }
    // An atom of these characters, in any case.
    bool IsAtom(std::string_view word) const;
};

class ImapTokens {
public:
    explicit ImapTokens(const ImapResponse& reply) : m_reply(&reply) {}

    ImapToken Next();
    // Skips the rest of a list whose "(" was just read; false when the reply
    // ends first.
    bool SkipList();

private:
    ImapToken Quoted();
    ImapToken Literal();
    ImapToken Atom();

    const ImapResponse* m_reply;
    size_t m_at = 0;       // in the reply's text
    size_t m_literal = 0;  // the next literal's index
};

// A number of digits only, at most max; nothing otherwise.
std::optional<uint64_t> ImapNumber(std::string_view digits, uint64_t max);
