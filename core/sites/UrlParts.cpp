#include "core/sites/UrlParts.h"

namespace {

// The first of the characters, or the end: one pass, where find_first_of
// looks each character up in the set.
size_t EndOfPart(std::string_view text, bool pathEnds) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '?' || c == '#' || (pathEnds && (c == '/' || c == '\\')))
            return i;
    }
    return text.size();
}

std::string_view Authority(std::string_view url) {
    const size_t slashes = url.find("://");
    if (slashes == std::string_view::npos)
        return {};
    url.remove_prefix(slashes + 3);
    return url.substr(0, EndOfPart(url, true));
}

// The text after the host: path, query and fragment.
std::string_view AfterAuthority(std::string_view url) {
    const std::string_view authority = Authority(url);
    if (authority.data() == nullptr)
        return {};
    return url.substr(static_cast<size_t>(authority.data() - url.data()) + authority.size());
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string_view UrlHost(std::string_view url) {
    std::string_view host = Authority(url);
    const size_t at = host.rfind('@');
    if (at != std::string_view::npos)
        host.remove_prefix(at + 1);
    if (!host.empty() && host[0] == '[')
        return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

std::string_view UrlPath(std::string_view url) {
    const std::string_view rest = AfterAuthority(url);
    return rest.substr(0, EndOfPart(rest, false));
}

std::optional<std::string> UrlQueryValue(std::string_view url, std::string_view name) {
    std::string_view rest = AfterAuthority(url);
    const size_t question = rest.find('?');
    if (question == std::string_view::npos)
        return std::nullopt;
    std::string_view query = rest.substr(question + 1);
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == name)
            return PercentDecoded(pair.substr(equals + 1));
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

std::string PercentDecoded(std::string_view text) {
    if (text.find('%') == std::string_view::npos)
        return std::string(text);
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}
