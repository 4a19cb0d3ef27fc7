#include "core/sites/Defanging.h"

#include "core/sites/AsciiText.h"

#include <array>
#include <utility>

namespace {

// What each defanged form stands for, longest first where one begins another.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kForms{{
    {"[://]", "://"},
    {"[:]", ":"},
    {"[.]", "."},
    {"(.)", "."},
    {"{.}", "."},
    {"[dot]", "."},
    {"(dot)", "."},
    {"{dot}", "."},
    {"[/]", "/"},
}};

constexpr std::array<std::string_view, 4> kSchemes{"http", "hxxp", "ftp", "fxp"};

// The length of the scheme and its separator at the token's start, else 0.
size_t SchemeLength(std::string_view token) {
    for (std::string_view scheme : kSchemes) {
        if (!StartsWithNoCase(token, scheme))
            continue;
        size_t length = scheme.size();
        if (length < token.size() && (token[length] == 's' || token[length] == 'S'))
            ++length;
        for (std::string_view separator : {"://", "[:]//", "[://]"})
            if (token.substr(length).substr(0, separator.size()) == separator)
                return length + separator.size();
    }
    return 0;
}

}  // namespace

size_t SchemeStart(std::string_view token) {
    for (size_t i = 0; i < token.size(); ++i) {
        const char c = token[i] | 0x20;
        if ((c == 'h' || c == 'f') && (i == 0 || !IsAsciiLetter(token[i - 1])) && SchemeLength(token.substr(i)))
            return i;
    }
    return std::string_view::npos;
}

std::string Refanged(std::string_view written) {
    std::string url;
    url.reserve(written.size());
    const size_t scheme = SchemeLength(written);
    if (scheme) {
        // The scheme's letters, hxxp and fxp being the defanged http and ftp.
        std::string letters = AsciiLower(written.substr(0, written.find_first_of("[:")));
        if (letters[1] == 'x')
            letters = letters[0] == 'h' ? "http" + letters.substr(4) : "ftp" + letters.substr(3);
        url = letters + "://";
        written.remove_prefix(scheme);
    }
    while (!written.empty()) {
        // The characters up to the next one a defanged form may begin with, at once.
        size_t plain = 0;
        while (plain < written.size() && written[plain] != '[' && written[plain] != '(' && written[plain] != '{')
            ++plain;
        url.append(written.substr(0, plain));
        written.remove_prefix(plain);
        if (written.empty())
            break;
        bool replaced = false;
        for (const auto& [form, meaning] : kForms)
            if (StartsWithNoCase(written, form)) {
                url += meaning;
                written.remove_prefix(form.size());
                replaced = true;
                break;
            }
        if (!replaced) {
            url += written[0];
            written.remove_prefix(1);
        }
    }
    return url;
}
