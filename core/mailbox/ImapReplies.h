// What the program reads out of the server's replies to its commands.
// Each reading takes a whole reply (ImapResponseReader) and says nothing
// of one that is not of its kind or not well formed.
#pragma once

#include "core/mailbox/ImapResponseReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// "* LIST (\HasNoChildren \Junk) "/" Junk"
struct ImapListReply {
    std::vector<std::string> flags;  // as sent: "\Junk", "\Noselect"
    std::string name;                // as sent: modified UTF-7
};
std::optional<ImapListReply> ReadListReply(const ImapResponse& reply);

// "* 12 FETCH (UID 40 RFC822.SIZE 2211 BODY[...] {310} ...)": the items the
// program asks for, each missing when the server left it out.
struct ImapFetchReply {
    std::optional<uint32_t> uid;
    std::optional<uint64_t> size;
    std::optional<std::string> body;  // the first BODY[...] item; NIL reads as none
};
std::optional<ImapFetchReply> ReadFetchReply(const ImapResponse& reply);

// "* 12 EXISTS"
std::optional<uint32_t> ReadExistsReply(const ImapResponse& reply);
// "* OK [UIDVALIDITY 3857529045] UIDs valid"
std::optional<uint32_t> ReadUidValidityReply(const ImapResponse& reply);

// How the server answered a command, in its tagged reply "A1 OK ...".
struct ImapCompletion {
    bool ok = false;
    std::string text;  // the server's words after OK, NO or BAD
};
// The completion when the reply is the one tagged tag.
std::optional<ImapCompletion> ReadCompletion(const ImapResponse& reply, std::string_view tag);
// An untagged "* BYE": the server is closing the connection.
bool IsByeReply(const ImapResponse& reply);
