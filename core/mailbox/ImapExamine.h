// A folder opened read-only (EXAMINE): the server then changes no flag of
// its messages, whatever is fetched.
#pragma once

#include "core/mailbox/ImapConnection.h"

#include <cstdint>
#include <string>

struct ImapExamined {
    ImapStep step;
    uint32_t messages = 0;     // EXISTS
    uint32_t uidValidity = 0;  // the UIDVALIDITY its UIDs belong to
};

ImapExamined ExamineImapFolder(ImapConnection& connection, const std::string& wireName, const ImapLimits& limits);
