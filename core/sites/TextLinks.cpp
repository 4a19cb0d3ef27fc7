#include "core/sites/TextLinks.h"

#include "core/sites/AsciiText.h"
#include "core/sites/Defanging.h"
#include "core/trace/RegisteredDomain.h"

#include <algorithm>

namespace {

// What ends a link in running text (RFC 3986 appendix C: links are
// delimited by blanks, quotes and angle brackets).
bool EndsLink(unsigned char c) {
    return c <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == '"' || c == '\'' || c == '`' || c == '|' ||
           c == '\\' || c == '^';
}

// Punctuation of the sentence around a link, not part of it. A closing
// bracket stays when the link opened it (defanged dots, Wikipedia paths).
std::string_view Trimmed(std::string_view token) {
    while (!token.empty() && std::string_view("([{*,;:.!?").find(token.front()) != std::string_view::npos &&
           !StartsWithNoCase(token, "[.]") && !StartsWithNoCase(token, "(dot)"))
        token.remove_prefix(1);
    while (!token.empty()) {
        const char last = token.back();
        const char open = last == ')' ? '(' : last == ']' ? '[' : last == '}' ? '{' : 0;
        if (open && std::count(token.begin(), token.end(), open) >= std::count(token.begin(), token.end(), last))
            break;
        if (!open && std::string_view(",;:.!?*").find(last) == std::string_view::npos)
            break;
        token.remove_suffix(1);
    }
    return token;
}

bool IsTopLevelLabel(std::string_view label) {
    return label.size() >= 2 && std::all_of(label.begin(), label.end(), IsAsciiLetter);
}

// A host name with a path, or beginning with www.: a name of at least two
// labels, the last one letters, under a registrable domain.
bool IsBareHostLink(std::string_view token) {
    const std::string refanged = Refanged(token);
    const size_t end = refanged.find_first_of("/?#:");
    const std::string_view host = std::string_view(refanged).substr(0, end);
    const bool hasPath = end != std::string::npos && refanged[end] == '/';
    if (!hasPath && !StartsWithNoCase(host, "www."))
        return false;
    const size_t lastDot = host.rfind('.');
    if (lastDot == std::string_view::npos || !IsTopLevelLabel(host.substr(lastDot + 1)) ||
        host.find('@') != std::string_view::npos)
        return false;
    for (char c : host)
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80))
            return false;
    return !RegisteredDomainOf(wxString::FromUTF8(host.data(), host.size())).empty();
}

bool MayBeBareHost(std::string_view token) {
    return StartsWithNoCase(token, "www") || (token.find('/') != std::string_view::npos &&
                                              (token.find('.') != std::string_view::npos ||
                                               token.find("(dot)") != std::string_view::npos));
}

}  // namespace

void ForEachTextLink(std::string_view text, size_t maxLength, const std::function<bool(const TextLink&)>& found) {
    // Every link has a dot or a slash (defanged ones too: "[.]", "://"), so
    // only the words around those are looked at.
    size_t nextDot = text.find('.');
    size_t nextSlash = text.find('/');
    size_t i = 0;
    while (i < text.size()) {
        if (nextDot < i)
            nextDot = text.find('.', i);
        if (nextSlash < i)
            nextSlash = text.find('/', i);
        i = std::min(nextDot, nextSlash);
        if (i == std::string_view::npos)
            return;
        // A sentence's full stop: a dot that ends its word is in no host.
        // A link whose word ends so has another dot or a slash before it.
        if (text[i] == '.' && (i + 1 == text.size() || EndsLink(static_cast<unsigned char>(text[i + 1])))) {
            ++i;
            continue;
        }
        size_t start = i;
        while (start > 0 && !EndsLink(static_cast<unsigned char>(text[start - 1])))
            --start;
        while (i < text.size() && !EndsLink(static_cast<unsigned char>(text[i])))
            ++i;
        if (i - start > maxLength)
            continue;
        std::string_view token = text.substr(start, i - start);
        // A scheme ends in a colon ("://", "[:]//", "[://]"), a bare host
        // has a path or begins with www: a word of a sentence has neither.
        if (token.find(':') == std::string_view::npos && token.find('/') == std::string_view::npos &&
            !MayBeBareHost(token))
            continue;
        const size_t scheme = SchemeStart(token);
        if (scheme != std::string_view::npos) {
            token = Trimmed(token.substr(scheme));
            if (!found(TextLink{token, false}))
                return;
        } else if (MayBeBareHost(token)) {
            token = Trimmed(token);
            if (IsBareHostLink(token) && !found(TextLink{token, true}))
                return;
        }
    }
}
