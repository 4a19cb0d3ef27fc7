// A spam that one outside relay (185.117.42.77) handed to a mailbox's two
// hosts for rita@mailbox.example, from deals@spam.example, with the given
// body: the source the trace path finds is the relay.
#pragma once

#include "core/report/ReportDraft.h"
#include "support/SourceIn.h"

#include <wx/string.h>

inline wxString RelayedSpam(const wxString& body) {
    return "Received: from mx2.mailbox.example (mx2.mailbox.example [198.51.100.12])\n"
           "\tby imap.mailbox.example (Postfix) with ESMTPS id B2C3 for <rita@mailbox.example>;\n"
           "\tTue,  5 Mar 2024 10:42:19 +0000 (UTC)\n"
           "Received: from relay.spam.example (unknown [185.117.42.77])\n"
           "\tby mx2.mailbox.example (Postfix) with ESMTP id C3D4 for <rita@mailbox.example>;\n"
           "\tTue,  5 Mar 2024 11:42:18 +0100\n"
           "From: Deals <deals@spam.example>\n"
           "To: rita@mailbox.example\n"
           "Subject: Cheap pills\n"
           "\n" +
           body;
}

// The main window's draft of its report as the source network's desk gets
// it: from profile (labelled "Home"), to abuse@relay.example, numbered, the
// summary on, the subject "Spam from {ip}" and the preamble "Spam from your
// network".
inline ReportDraft RelayedSpamDraft(const wxString& body, SenderProfile profile) {
    const wxString spam = RelayedSpam(body);
    ReportDraft draft = DraftOfSource(SourceIn(spam));
    draft.message = spam;
    draft.profile = std::move(profile);
    draft.profile.label = "Home";
    draft.to = {"abuse@relay.example"};
    draft.subject = "Spam from {ip}";
    draft.preamble = "Spam from your network";
    draft.choices.reportNumbersWanted = true;
    draft.choices.summaryWanted = true;
    return draft;
}
