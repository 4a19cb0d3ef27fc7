// A mailbox of spam listed without its text: each entry says where its
// message is (a range of an mbox file, or a file of its own) and carries
// the few header fields a list shows. The messages of an IMAP folder stay on
// the server, known by their UIDs. A message's text is read only when
// it is needed (MailboxReader).
#pragma once

#include "core/mailbox/ImapAccount.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class MailboxKind { Mbox, Maildir, MessageFiles, Imap };

// How an mbox file keeps body lines that start with "From " (see MboxIndex.h).
enum class MboxVariant { Mboxo, Mboxrd, Mboxcl2 };

// The header's Date, From, Subject and Message-ID, RFC 2047 words decoded;
// empty where the header has none.
struct ListFields {
    wxString date;
    wxString from;
    wxString subject;
    wxString messageId;
};

struct MailboxEntry {
    wxString path;        // a Maildir's or a message file's own file; empty in an mbox
    uint64_t offset = 0;  // in an mbox: where the message's "From " line starts
    uint32_t uid = 0;     // in an IMAP folder: the message's UID
    uint32_t uidValidity = 0;  // and the folder's UIDVALIDITY that UID belongs to
    uint64_t size = 0;    // the bytes the message takes as stored
    ListFields fields;
    wxString problem;     // why the message's header could not be read; empty when it was
};

struct Mailbox {
    MailboxKind kind = MailboxKind::MessageFiles;
    wxString path;  // the mbox file or the Maildir folder; empty for message files; an IMAP folder's name
    std::shared_ptr<const ImapFolderAddress> imap;  // an IMAP folder's account and name on the server
    MboxVariant variant = MboxVariant::Mboxo;
    std::vector<MailboxEntry> entries;
};

struct MailboxOpening {
    std::optional<Mailbox> mailbox;
    wxString problem;  // why there is none, for the user
};

// The most of a message's header that is read for its list fields; a longer
// header is listed from its beginning.
constexpr size_t kListHeaderBytes = 256 * 1024;
