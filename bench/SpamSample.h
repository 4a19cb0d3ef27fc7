// Sample messages for the benchmarks: a spam with headers and body, about
// one highlighted thing every 50 bytes, a spam as it arrives (a real
// Received chain over a long body), one whose header is nothing but
// Received lines, and hostile texts made of long runs of letters, dots and
// at-signs.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <random>

// A spam of about `bytes` bytes of UTF-8.
inline wxString SpamSample(size_t bytes) {
    wxString text;
    size_t utf8Bytes = 0;
    auto add = [&](const wxString& line) {
        text += line;
        utf8Bytes += line.utf8_str().length();
    };
    add("Return-Path: <bounce@spam.test>\n");
    for (int n = 0; utf8Bytes < bytes; ++n) {
        add(wxString::Format("Received: from mail%d.spam.test (unknown ([192.0.2.%d])) by mx.victim.test\n", n,
                             n % 250));
        add(wxString::Format("Dear friend, visit http://www.deals%d.test/offer/index.html?id=%d today!\n", n, n));
        add(wxString::Format(wxString::FromUTF8("Write to sales%d@deals.test or help@deals.test, Grüße, 50 €.\n"),
                             n));
        add("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.\n");
    }
    return text;
}

// The Received chain of a spam as a mailbox provider delivers it: a
// content filter, two of the provider's hosts, the true source, a line the
// sender forged.
inline wxString TracedHeader() {
    return "Return-Path: <bounce@spam.test>\n"
           "Delivered-To: rita@mailbox.test\n"
           "Received: from localhost (localhost [127.0.0.1])\n"
           "\tby imap.mailbox.test (Postfix) with ESMTP id A1F2; Tue,  5 Mar 2024 10:42:20 +0000 (UTC)\n"
           "Received: from mx2.mailbox.test (mx2.mailbox.test [198.51.100.12])\n"
           "\t(using TLSv1.3 with cipher TLS_AES_256_GCM_SHA384 (256/256 bits))\n"
           "\tby imap.mailbox.test (Postfix) with ESMTPS id B2C3\n"
           "\tfor <rita@mailbox.test>; Tue,  5 Mar 2024 10:42:19 +0000 (UTC)\n"
           "Received: from relay.spam.test (unknown [185.117.42.77])\n"
           "\tby mx2.mailbox.test (Postfix) with ESMTP id C3D4\n"
           "\tfor <rita@mailbox.test>; Tue,  5 Mar 2024 10:42:18 +0000 (UTC)\n"
           "Received: from [10.0.0.5] (trusted.bank.test [203.0.113.66])\n"
           "\tby relay.spam.test with SMTP; Tue, 5 Mar 2024 09:00:00 +0000\n"
           "From: \"Offers\" <offers@spam.test>\n"
           "To: rita@mailbox.test\n"
           "Subject: Deals\n"
           "\n";
}

// A spam of about `bytes` bytes: the chain above over a long body.
inline wxString TracedSpamSample(size_t bytes) {
    wxString text = TracedHeader();
    size_t utf8Bytes = text.length();
    for (int n = 0; utf8Bytes < bytes; ++n) {
        const wxString line =
            wxString::Format("Dear friend, visit http://www.deals%d.test/offer/index.html?id=%d or write to "
                             "sales%d@deals.test, [192.0.2.%d] today!\n",
                             n, n, n, n % 250);
        text += line;
        utf8Bytes += line.length();
    }
    return text;
}

// About `bytes` bytes of header that is nothing but Received lines of one
// company's own hosts on private addresses, the source at the very end:
// the search for the source has to read every line.
inline wxString ReceivedOnlySample(size_t bytes) {
    wxString text;
    for (int n = 0; text.length() < bytes; ++n)
        text += wxString::Format("Received: from hub%d.corp.test (hub%d.corp.test [10.1.%d.%d])\n"
                                 "\tby hub%d.corp.test (Postfix) with ESMTP id %X; Tue,  5 Mar 2024 10:42:18 +0000\n",
                                 n + 1, n + 1, n / 250 % 250, n % 250, n, n);
    return text + "Received: from relay.spam.test (unknown [185.117.42.77]) by hub0.corp.test with ESMTP; "
                  "Tue,  5 Mar 2024 10:42:18 +0000\n\nBuy now\n";
}

// Random letters, dots and at-signs with a few scheme and bracket openings:
// texts that make a backtracking matcher try many starts and many splits.
inline wxString HostileMixSample(size_t length) {
    static const char* const pieces[] = {"a", "a", "a", ".", ".", "@", "@", "b.", "http://", "(["};
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    wxString text;
    while (text.length() < length)
        text += pieces[piece(random)];
    return text;
}

// One giant mailbox, one giant domain without a top-level domain, one giant
// host name without one: every run has to be walked, none may be walked twice.
inline wxString HostileRunsSample(size_t length) {
    const size_t third = length / 3;
    wxString text(wxUniChar('a'), third);
    text += '@';
    for (size_t i = 0; i < third / 2; ++i)
        text += "a.";
    text += " http://";
    for (size_t i = 0; i < third / 2; ++i)
        text += "b.";
    return text;
}
