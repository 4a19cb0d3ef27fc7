// Batches made of listed entries whose sources and desks the tests choose.
#pragma once

#include "core/batch/BatchModel.h"

#include <optional>
#include <vector>

struct TestEntry {
    const char* date;
    const char* from;
    const char* subject;
};

inline Mailbox MailboxOf(const std::vector<TestEntry>& entries) {
    Mailbox mailbox;
    mailbox.kind = MailboxKind::Mbox;
    mailbox.path = "/tmp/spam.mbox";
    for (size_t i = 0; i < entries.size(); ++i) {
        MailboxEntry entry;
        entry.offset = i * 1000;
        entry.fields.date = entries[i].date;
        entry.fields.from = entries[i].from;
        entry.fields.subject = entries[i].subject;
        entry.fields.messageId = wxString::Format("m%zu@spam.example", i);
        mailbox.entries.push_back(entry);
    }
    return mailbox;
}

// A source found at address, or, with an empty one, a finding without source.
inline MessageSource SourceAt(const wxString& address) {
    SourceFinding finding;
    finding.status = "No source found";
    if (!address.empty())
        finding.source = SpamSource{*ParseIpAddress(address), {}, 1, "mx.example.org", std::nullopt, {}};
    return MessageSource{finding, {}};
}

inline NetworkDesk DeskOf(const wxString& address, NetworkDeskState state, const wxString& contact = {},
                          const wxString& first = {}, const wxString& last = {}) {
    NetworkDesk desk(*ParseIpAddress(address), state);
    desk.contact = contact;
    if (!first.empty())
        desk.range = NetworkRange{*ParseIpAddress(first), *ParseIpAddress(last)};
    desk.statusText = state == NetworkDeskState::Found ? wxString() : wxString("no abuse contact in the answers");
    return desk;
}
