#include "core/sites/MessageSites.h"

#include "core/sites/AsciiText.h"
#include "core/sites/Defanging.h"
#include "core/sites/HostForms.h"
#include "core/sites/HtmlLinks.h"
#include "core/sites/MimeTextParts.h"
#include "core/sites/Redirectors.h"
#include "core/sites/TextLinks.h"
#include "core/sites/UrlParts.h"
#include "core/trace/RegisteredDomain.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

// A redirector's target may be another redirector's link.
constexpr int kMaxRedirectors = 4;

// A part may say UTF-8 and hold other bytes, and a percent-decoded URL
// any bytes at all: each is shown as U+FFFD rather than losing the text.
// Set in the place it goes: wxString has no moves, and each copy of a
// link's texts would cost as much as making them.
void AssignUtf8(wxString& out, std::string_view text, std::wstring& scratch) {
    // Most links are ASCII, which needs no decoding.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != 0; })) {
        scratch.assign(text.begin(), text.end());
        out.assign(scratch.data(), scratch.size());
        return;
    }
    const auto size = static_cast<gssize>(text.size());
    if (g_utf8_validate_len(text.data(), static_cast<gsize>(size), nullptr)) {
        out = wxString::FromUTF8(text.data(), text.size());
        return;
    }
    const std::unique_ptr<gchar, decltype(&g_free)> valid(g_utf8_make_valid(text.data(), size), &g_free);
    out = wxString::FromUTF8(valid.get());
}

struct Resolved {
    std::string url;
    std::string wrapper;
    std::string_view wrapperName;
};

std::optional<Resolved> Resolve(std::string_view written, bool bare) {
    Resolved link;
    link.url = Refanged(written);
    // A link without its scheme goes where the page's own scheme would.
    if (bare)
        link.url.insert(0, "http://");
    else if (link.url.compare(0, 2, "//") == 0)
        link.url.insert(0, "http:");
    // What goes nowhere on the web (mailto:, javascript:, a path of the
    // page) or has words before its scheme is no site.
    if (SchemeStart(link.url) != 0)
        return std::nullopt;
    for (int i = 0; i < kMaxRedirectors; ++i) {
        std::optional<UnwrappedLink> unwrapped = UnwrapRedirector(link.url);
        if (!unwrapped)
            break;
        if (link.wrapper.empty()) {
            link.wrapper = link.url;
            link.wrapperName = unwrapped->redirector;
        }
        link.url = std::move(unwrapped->target);
    }
    // A scheme is case-insensitive (RFC 3986, 3.1); it is shown in lower case.
    const size_t scheme = link.url.find(':');
    std::transform(link.url.begin(), link.url.begin() + static_cast<std::ptrdiff_t>(scheme), link.url.begin(),
                   [](char c) { return AsciiLower(c); });
    return link;
}

std::string_view WithoutWww(std::string_view host) { return StartsWithNoCase(host, "www.") ? host.substr(4) : host; }

class LinkCollector {
public:
    LinkCollector(const UrlShorteners& shorteners, const SiteLimits& limits)
        : shorteners_(shorteners), limits_(limits) {}

    bool Full() const { return sites_.links.size() >= limits_.links; }

    bool Add(std::string_view written, LinkPlace place, bool bare, std::string_view visibleText = {}) {
        if (Full())
            return false;
        if (written.size() > limits_.urlLength)
            return true;
        std::optional<Resolved> resolved = Resolve(written, bare);
        WrittenHost* writtenHost = resolved ? HostIn(resolved->url) : nullptr;
        if (!writtenHost || !writtenHost->forms)
            return true;
        const HostForms* hostForms = &*writtenHost->forms;
        const bool deceptive = NamesAnotherHost(visibleText, hostForms->ascii);
        SiteHost& host = SiteOf(*writtenHost);
        host.links.push_back(sites_.links.size());
        if (sites_.links.size() == sites_.links.capacity())
            Grow(std::min(limits_.links, std::max<size_t>(16, 4 * sites_.links.capacity())));
        SiteLink& link = sites_.links.emplace_back();
        AssignUtf8(link.written, written, scratch_);
        // Most links go where they say: their text is decoded once.
        if (resolved->url == written)
            link.url = link.written;
        else
            AssignUtf8(link.url, resolved->url, scratch_);
        link.place = bare ? LinkPlace::BareHost : place;
        if (!resolved->wrapper.empty()) {
            AssignUtf8(link.wrapper, resolved->wrapper, scratch_);
            AssignUtf8(link.wrapperName, resolved->wrapperName, scratch_);
        }
        link.shortener = writtenHost->shortener;
        link.deceptive = deceptive;
        link.host = host.host;
        link.asciiHost = host.asciiHost;
        return !Full();
    }

    bool AddText(std::string_view text) {
        bool more = true;
        ForEachTextLink(text, limits_.urlLength, [&](const TextLink& found) {
            more = Add(found.written, LinkPlace::Text, found.bare);
            return more;
        });
        return more;
    }

    bool AddHtml(std::string_view html) {
        bool more = true;
        ScanHtml(
            html,
            [&](const HtmlLink& found) {
                more = Add(found.value, found.place, false, found.visibleText);
                return more;
            },
            [&](std::string_view text) {
                more = AddText(text);
                return more;
            });
        return more;
    }

    MessageSites Take() { return std::move(sites_); }

private:
    // The visible text of a link is itself a link (or a host with a path)
    // that goes elsewhere: the reader is shown one site and sent to another.
    bool NamesAnotherHost(std::string_view visibleText, std::string_view targetHost) {
        bool deceptive = false;
        ForEachTextLink(visibleText, limits_.urlLength, [&](const TextLink& shown) {
            const std::optional<Resolved> resolved = Resolve(shown.written, shown.bare);
            if (const HostForms* host = resolved ? HostFormsIn(resolved->url) : nullptr)
                deceptive = WithoutWww(host->ascii) != WithoutWww(targetHost);
            return false;
        });
        return deceptive;
    }

    // A host as a URL writes it, its two forms (none when it is no host)
    // and, once a link has gone there, its place in the list of hosts and
    // whether it is a shortener's.
    struct WrittenHost {
        std::string written;
        std::optional<HostForms> forms;
        std::optional<size_t> site;
        bool shortener = false;
    };

    // A spam links to few hosts many times: each is made once.
    WrittenHost* HostIn(std::string_view url) {
        const std::string_view written = UrlHost(url);
        auto at = hostForms_.find(written);
        if (at == hostForms_.end()) {
            auto host = std::make_unique<WrittenHost>(
                WrittenHost{std::string(written), HostFormsOf(PercentDecoded(written)), std::nullopt});
            const std::string_view key = host->written;  // stays where it is while the map holds it
            at = hostForms_.emplace(key, std::move(host)).first;
        }
        return at->second.get();
    }

    // The host of the URL in its two forms; none when it is no host.
    const HostForms* HostFormsIn(std::string_view url) {
        const WrittenHost* host = HostIn(url);
        return host->forms ? &*host->forms : nullptr;
    }

    // Hosts written alike in other cases or escapes are one site.
    SiteHost& SiteOf(WrittenHost& written) {
        if (!written.site) {
            const HostForms& host = *written.forms;
            const auto [at, added] = hostIndex_.try_emplace(host.ascii, sites_.hosts.size());
            if (added) {
                SiteHost& site = sites_.hosts.emplace_back();
                AssignUtf8(site.host, host.unicode, scratch_);
                AssignUtf8(site.asciiHost, host.ascii, scratch_);
                site.registeredDomain = RegisteredDomainOf(site.asciiHost);
            }
            written.site = at->second;
            written.shortener = shorteners_.Has(host.ascii);
        }
        return sites_.hosts[*written.site];
    }

    // The links into a larger vector, swapped rather than copied.
    void Grow(size_t capacity) {
        std::vector<SiteLink> grown;
        grown.reserve(capacity);
        for (SiteLink& link : sites_.links)
            swap(grown.emplace_back(), link);
        sites_.links.swap(grown);
    }

    const UrlShorteners& shorteners_;
    const SiteLimits& limits_;
    MessageSites sites_;
    std::unordered_map<std::string, size_t> hostIndex_;
    std::unordered_map<std::string_view, std::unique_ptr<WrittenHost>> hostForms_;  // by the host as written
    std::wstring scratch_;  // the wide characters of the text being set
};

// Text that is no MIME message: a pasted body, or a spam GMime cannot read.
bool LooksLikeHtml(std::string_view text) {
    const std::string head = AsciiLower(text.substr(0, 1 << 16));
    return head.find("<html") != std::string::npos || head.find("<a ") != std::string::npos ||
           head.find("<body") != std::string::npos;
}

}  // namespace

MessageSites FindMessageSites(std::string_view utf8Message, const UrlShorteners& shorteners,
                              const SiteLimits& limits) {
    LinkCollector collector(shorteners, limits);
    const MimeTextLimits mimeLimits{limits.depth, limits.parts, limits.decodedBytes};
    const bool mime = ForEachMimeTextPart(utf8Message, mimeLimits, [&](std::string_view text, bool html) {
        return html ? collector.AddHtml(text) : collector.AddText(text);
    });
    if (!mime) {
        if (LooksLikeHtml(utf8Message))
            collector.AddHtml(utf8Message);
        else
            collector.AddText(utf8Message);
    }
    return collector.Take();
}

MessageSites FindMessageSites(const wxString& message, const UrlShorteners& shorteners, const SiteLimits& limits) {
    const wxScopedCharBuffer utf8 = message.utf8_str();
    return FindMessageSites(std::string_view(utf8.data(), utf8.length()), shorteners, limits);
}
