// Sample messages for the benchmarks: a spam with headers and body, about
// one highlighted thing every 50 bytes, and hostile texts made of long runs
// of letters, dots and at-signs.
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
