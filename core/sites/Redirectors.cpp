#include "core/sites/Redirectors.h"

#include "core/sites/AsciiText.h"
#include "core/sites/UrlParts.h"

#include <initializer_list>
#include <utility>

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

bool IsAbsoluteHttp(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// google.com, www.google.co.uk, ...: a label "google" followed only by a
// country's or generic suffix of at most two short labels.
bool IsGoogleHost(std::string_view host) {
    if (StartsWithNoCase(host, "www."))
        host.remove_prefix(4);
    if (!StartsWithNoCase(host, "google."))
        return false;
    host.remove_prefix(7);
    const size_t dot = host.find('.');
    return !host.empty() && host.size() <= 6 && (dot == std::string_view::npos || host.find('.', dot + 1) == std::string_view::npos);
}

bool IsOneOf(std::string_view host, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (EqualsNoCase(host, name))
            return true;
    return false;
}

// URL Defense v2: "u" holds the URL with "-" for "%" and "_" for "/".
std::optional<std::string> ProofpointV2Target(std::string_view url) {
    std::optional<std::string> encoded = UrlQueryValue(url, "u");
    if (!encoded)
        return std::nullopt;
    for (char& c : *encoded)
        c = c == '-' ? '%' : c == '_' ? '/' : c;
    return PercentDecoded(*encoded);
}

int UrlSafeBase64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    return c == '-' ? 62 : c == '_' ? 63 : -1;
}

std::string UrlSafeBase64Decoded(std::string_view text) {
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int value = UrlSafeBase64Value(c);
        if (value < 0)
            break;
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return bytes;
}

// The length of the UTF-8 character that begins with this byte.
size_t Utf8Length(unsigned char lead) { return lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4; }

// URL Defense v3: https://urldefense.com/v3/__URL__;CHARS!!... where each
// "*" of URL stands for the next character of CHARS (URL-safe base64), and
// "**" with a letter of that alphabet for a run of 2 to 65 of them.
std::optional<std::string> ProofpointV3Target(std::string_view url) {
    const size_t start = url.find("/v3/__");
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = url.substr(start + 6);
    const size_t end = rest.find("__;");
    const size_t close = end != std::string_view::npos ? end : rest.rfind("__");
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view embedded = rest.substr(0, close);
    std::string replacements;
    if (end != std::string_view::npos) {
        std::string_view chars = rest.substr(end + 3);
        replacements = UrlSafeBase64Decoded(chars.substr(0, chars.find('!')));
    }
    std::string target;
    size_t next = 0;
    const auto take = [&](size_t characters) {
        for (; characters > 0 && next < replacements.size(); --characters) {
            const size_t length = Utf8Length(static_cast<unsigned char>(replacements[next]));
            target += replacements.substr(next, length);
            next += length;
        }
    };
    for (size_t i = 0; i < embedded.size(); ++i) {
        if (embedded[i] != '*') {
            target += embedded[i];
        } else if (i + 2 < embedded.size() && embedded[i + 1] == '*' && UrlSafeBase64Value(embedded[i + 2]) >= 0) {
            take(static_cast<size_t>(UrlSafeBase64Value(embedded[i + 2])) + 2);
            i += 2;
        } else {
            take(1);
        }
    }
    return target;
}

std::optional<std::string> TargetOf(std::string_view url, std::string_view host, std::string_view path,
                                    std::string_view* redirector) {
    if (IsGoogleHost(host) && path == "/url") {
        *redirector = "Google";
        std::optional<std::string> target = UrlQueryValue(url, "q");
        return target ? target : UrlQueryValue(url, "url");
    }
    if (EndsWithNoCase(host, ".safelinks.protection.outlook.com")) {
        *redirector = "Safe Links";
        return UrlQueryValue(url, "url");
    }
    if (EqualsNoCase(host, "urldefense.proofpoint.com") && path == "/v2/url") {
        *redirector = "Proofpoint";
        return ProofpointV2Target(url);
    }
    if (IsOneOf(host, {"urldefense.com", "urldefense.proofpoint.com"}) && StartsWithNoCase(path, "/v3/__")) {
        *redirector = "Proofpoint";
        return ProofpointV3Target(url);
    }
    if (IsOneOf(host, {"l.facebook.com", "lm.facebook.com", "www.facebook.com", "m.facebook.com"}) &&
        path == "/l.php") {
        *redirector = "Facebook";
        return UrlQueryValue(url, "u");
    }
    return std::nullopt;
}

}  // namespace

std::optional<UnwrappedLink> UnwrapRedirector(std::string_view url) {
    if (!IsAbsoluteHttp(url))
        return std::nullopt;
    std::string_view redirector;
    std::optional<std::string> target = TargetOf(url, UrlHost(url), UrlPath(url), &redirector);
    if (!target || !IsAbsoluteHttp(*target))
        return std::nullopt;
    return UnwrappedLink{std::move(*target), redirector};
}
