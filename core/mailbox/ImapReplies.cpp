#include "core/mailbox/ImapReplies.h"

#include "core/mailbox/ImapTokens.h"

#include <cctype>
#include <limits>

namespace {

using Kind = ImapToken::Kind;

constexpr uint64_t kMaxUint32 = std::numeric_limits<uint32_t>::max();

// The tokens after "* "; none when the reply is not untagged.
std::optional<ImapTokens> Untagged(const ImapResponse& reply) {
    ImapTokens tokens(reply);
    if (!tokens.Next().IsAtom("*"))
        return std::nullopt;
    return tokens;
}

// "* <number> <word>": the number.
std::optional<uint32_t> NumberedReply(const ImapResponse& reply, std::string_view word,
                                      std::optional<ImapTokens>& tokens) {
    tokens = Untagged(reply);
    if (!tokens)
        return std::nullopt;
    const ImapToken number = tokens->Next();
    if (!number.Is(Kind::Atom) || !tokens->Next().IsAtom(word))
        return std::nullopt;
    const std::optional<uint64_t> value = ImapNumber(number.text, kMaxUint32);
    if (!value)
        return std::nullopt;
    return static_cast<uint32_t>(*value);
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != start[i])
            return false;
    return true;
}

}  // namespace

std::optional<ImapListReply> ReadListReply(const ImapResponse& reply) {
    std::optional<ImapTokens> tokens = Untagged(reply);
    if (!tokens || !tokens->Next().IsAtom("LIST") || !tokens->Next().Is(Kind::Open))
        return std::nullopt;
    ImapListReply list;
    for (ImapToken flag = tokens->Next(); !flag.Is(Kind::Close); flag = tokens->Next()) {
        if (!flag.Is(Kind::Atom))
            return std::nullopt;
        list.flags.push_back(flag.text);
    }
    const ImapToken delimiter = tokens->Next();
    if (!delimiter.Is(Kind::String) && !delimiter.IsAtom("NIL"))
        return std::nullopt;
    const ImapToken name = tokens->Next();
    if ((!name.Is(Kind::String) && !name.Is(Kind::Atom)) || name.text.empty())
        return std::nullopt;
    list.name = name.text;
    return list;
}

std::optional<ImapFetchReply> ReadFetchReply(const ImapResponse& reply) {
    std::optional<ImapTokens> tokens;
    if (!NumberedReply(reply, "FETCH", tokens) || !tokens->Next().Is(Kind::Open))
        return std::nullopt;
    ImapFetchReply fetch;
    for (;;) {
        const ImapToken item = tokens->Next();
        if (item.Is(Kind::Close))
            return fetch;
        if (!item.Is(Kind::Atom))
            return std::nullopt;
        const ImapToken value = tokens->Next();
        if (value.Is(Kind::Open)) {
            if (!tokens->SkipList())
                return std::nullopt;
            continue;
        }
        if (!value.Is(Kind::Atom) && !value.Is(Kind::String))
            return std::nullopt;
        if (item.IsAtom("UID")) {
            const std::optional<uint64_t> uid = ImapNumber(value.text, kMaxUint32);
            if (!uid || *uid == 0)
                return std::nullopt;
            fetch.uid = static_cast<uint32_t>(*uid);
        } else if (item.IsAtom("RFC822.SIZE")) {
            fetch.size = ImapNumber(value.text, std::numeric_limits<uint64_t>::max());
            if (!fetch.size)
                return std::nullopt;
        } else if (StartsWithNoCase(item.text, "BODY[") && !fetch.body && value.Is(Kind::String)) {
            fetch.body = value.text;
        }
    }
}

std::optional<uint32_t> ReadExistsReply(const ImapResponse& reply) {
    std::optional<ImapTokens> tokens;
    return NumberedReply(reply, "EXISTS", tokens);
}

std::optional<uint32_t> ReadUidValidityReply(const ImapResponse& reply) {
    std::optional<ImapTokens> tokens = Untagged(reply);
    if (!tokens || !tokens->Next().IsAtom("OK"))
        return std::nullopt;
    const ImapToken code = tokens->Next();
    constexpr std::string_view kStart = "[UIDVALIDITY ";
    if (!code.Is(Kind::Atom) || !StartsWithNoCase(code.text, kStart) || code.text.back() != ']')
        return std::nullopt;
    const std::optional<uint64_t> value =
        ImapNumber(std::string_view(code.text).substr(kStart.size(), code.text.size() - kStart.size() - 1), kMaxUint32);
    if (!value || *value == 0)
        return std::nullopt;
    return static_cast<uint32_t>(*value);
}

std::optional<ImapCompletion> ReadCompletion(const ImapResponse& reply, std::string_view tag) {
    const std::string_view text = reply.text;
    if (text.size() <= tag.size() || text.substr(0, tag.size()) != tag || text[tag.size()] != ' ')
        return std::nullopt;
    std::string_view rest = text.substr(tag.size() + 1);
    ImapCompletion completion;
    completion.ok = StartsWithNoCase(rest, "OK") && (rest.size() == 2 || rest[2] == ' ');
    const size_t space = rest.find(' ');
    completion.text = space == std::string_view::npos ? std::string() : std::string(rest.substr(space + 1));
    return completion;
}

bool IsByeReply(const ImapResponse& reply) {
    std::optional<ImapTokens> tokens = Untagged(reply);
    return tokens && tokens->Next().IsAtom("BYE");
}
