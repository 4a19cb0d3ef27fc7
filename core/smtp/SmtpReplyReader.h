// Collects the lines a server sends until they hold one whole SMTP reply:
// any number of "ddd-text" lines and a last "ddd text" line, however they
// arrive. (libcurl bounds how much a server may send.)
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
    void Feed(const std::string& bytes) { m_pending += bytes; }

    // The first whole reply, removed from the buffer; nothing while it is
    // incomplete. A line that is not of the reply form ends the reply with
    // code 0.
    std::optional<SmtpReply> TakeReply();

private:
    std::string m_pending;
};

// Reply bytes as text: UTF-8 when they are valid UTF-8, otherwise each byte
// as its Latin-1 character, so no reply is ever shown as nothing.
wxString ReplyBytesToText(const std::string& bytes);
