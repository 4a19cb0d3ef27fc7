// One link of a spam as a mail reader would follow it: where it was found,
// what it says, where it really goes.
#pragma once

#include <wx/string.h>

#include <utility>

enum class LinkPlace {
    Text,        // a URL in a plain-text part (or the text of an HTML part)
    HtmlHref,    // an href attribute (<a>, <area>, <link>, <base>)
    HtmlSrc,     // a src attribute (images, frames, scripts)
    HtmlAction,  // the action of a <form>
    BareHost,    // a host name with a path and no scheme: www.example.biz/offer
};

struct SiteLink {
    wxString written;       // as it stands in the part, defanged or wrapped
    wxString url;           // where it goes: defanging undone, redirectors unwrapped
    wxString host;          // the host of url, in Unicode
    wxString asciiHost;     // the same host as it is looked up (xn-- labels)
    LinkPlace place = LinkPlace::Text;
    wxString wrapper;       // the redirector's URL it came out of, else empty
    wxString wrapperName;   // "Google", "Safe Links", ... else empty
    bool deceptive = false; // the visible text names another host
    bool shortener = false; // a URL shortener's host (bit.ly, t.co, ...)
};

// Exchanges two links without copying their texts: wxString has no moves,
// so a vector growing would copy each. A field added above goes here too.
inline void swap(SiteLink& a, SiteLink& b) noexcept {
    a.written.swap(b.written);
    a.url.swap(b.url);
    a.host.swap(b.host);
    a.asciiHost.swap(b.asciiHost);
    std::swap(a.place, b.place);
    a.wrapper.swap(b.wrapper);
    a.wrapperName.swap(b.wrapperName);
    std::swap(a.deceptive, b.deceptive);
    std::swap(a.shortener, b.shortener);
}
