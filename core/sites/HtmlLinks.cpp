#include "core/sites/HtmlLinks.h"

#include "core/sites/AsciiText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr size_t kMaxVisibleText = 1024;

void AppendUtf8(std::string& out, unsigned long code) {
    if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        code = 0xfffd;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The named references that links and their texts use.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kNamed{{
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"},
    {"nbsp", " "}, {"sol", "/"}, {"colon", ":"}, {"period", "."},
}};

// The reference at text[0] ("&..."): its characters and its length.
std::optional<std::pair<std::string, size_t>> Reference(std::string_view text) {
    if (text.size() > 2 && text[1] == '#') {
        const bool hex = text[2] == 'x' || text[2] == 'X';
        size_t i = hex ? 3 : 2;
        unsigned long code = 0;
        const size_t digits = i;
        for (; i < text.size() && i < digits + 8; ++i) {
            const char c = AsciiLower(text[i]);
            const int value = IsAsciiDigit(c) ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (value < 0)
                break;
            code = code * (hex ? 16 : 10) + static_cast<unsigned long>(value);
        }
        if (i == digits)
            return std::nullopt;
        std::string character;
        AppendUtf8(character, code);
        return std::make_pair(character, i < text.size() && text[i] == ';' ? i + 1 : i);
    }
    for (const auto& [name, character] : kNamed)
        if (StartsWithNoCase(text.substr(1), name)) {
            const size_t end = 1 + name.size();
            return std::make_pair(std::string(character), end < text.size() && text[end] == ';' ? end + 1 : end);
        }
    return std::nullopt;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// A URL attribute as a browser takes it: blanks around it dropped, line
// breaks and tabs within it removed.
std::string UrlAttribute(std::string_view raw) {
    std::string value = HtmlDecoded(raw);
    value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }),
                value.end());
    const size_t last = value.find_last_not_of(' ');
    value.erase(last == std::string::npos ? 0 : last + 1);
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

struct Tag {
    std::string name;  // lower case, without "/"
    bool closing = false;
    std::string href, src, action;
};

// Reads the tag at html[i] == '<' and moves i past it; an unterminated tag
// or quote runs to the end.
Tag ReadTag(std::string_view html, size_t& i) {
    Tag tag;
    ++i;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < html.size() && (IsAsciiLetter(html[i]) || IsAsciiDigit(html[i])))
        tag.name += AsciiLower(html[i++]);
    while (i < html.size() && html[i] != '>') {
        if (IsBlank(html[i]) || html[i] == '/') {
            ++i;
            continue;
        }
        const size_t nameStart = i;
        while (i < html.size() && !IsBlank(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/')
            ++i;
        const std::string name = AsciiLower(html.substr(nameStart, i - nameStart));
        while (i < html.size() && IsBlank(html[i]))
            ++i;
        if (i >= html.size() || html[i] != '=')
            continue;
        ++i;
        while (i < html.size() && IsBlank(html[i]))
            ++i;
        std::string_view value;
        if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
            const size_t close = html.find(html[i], i + 1);
            const size_t end = close == std::string_view::npos ? html.size() : close;
            value = html.substr(i + 1, end - i - 1);
            i = end == html.size() ? end : end + 1;
        } else {
            const size_t valueStart = i;
            while (i < html.size() && !IsBlank(html[i]) && html[i] != '>')
                ++i;
            value = html.substr(valueStart, i - valueStart);
        }
        std::string* slot = name == "href" ? &tag.href : name == "src" ? &tag.src : name == "action" ? &tag.action : nullptr;
        if (slot && slot->empty())
            *slot = UrlAttribute(value);
    }
    if (i < html.size())
        ++i;
    return tag;
}

// The visible text of an anchor: blanks made one space, cut short.
void AppendVisible(std::string& visible, std::string_view text) {
    for (char c : HtmlDecoded(text)) {
        if (visible.size() >= kMaxVisibleText)
            return;
        if (!IsBlank(c))
            visible += c;
        else if (!visible.empty() && visible.back() != ' ')
            visible += ' ';
    }
}

}  // namespace

std::string HtmlDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&')) {
        decoded.append(text.substr(0, amp));
        text.remove_prefix(amp);
        const auto reference = Reference(text);
        const size_t length = reference ? reference->second : 1;
        decoded.append(reference ? std::string_view(reference->first) : text.substr(0, 1));
        text.remove_prefix(length);
    }
    decoded.append(text);
    return decoded;
}

void ScanHtml(std::string_view html, const std::function<bool(const HtmlLink&)>& onLink,
              const std::function<bool(std::string_view)>& onText) {
    std::optional<HtmlLink> anchor;
    // The links within an anchor (its image) come after it.
    std::vector<HtmlLink> inAnchor;
    const auto emit = [&](HtmlLink link) {
        if (!anchor)
            return onLink(link);
        inAnchor.push_back(std::move(link));
        return true;
    };
    const auto closeAnchor = [&] {
        if (!anchor)
            return true;
        const size_t end = anchor->visibleText.find_last_not_of(' ');
        anchor->visibleText.erase(end == std::string::npos ? 0 : end + 1);
        bool more = onLink(*anchor);
        for (const HtmlLink& link : inAnchor)
            more = more && onLink(link);
        anchor.reset();
        inAnchor.clear();
        return more;
    };
    size_t i = 0;
    while (i < html.size()) {
        const size_t open = html.find('<', i);
        const size_t textEnd = open == std::string_view::npos ? html.size() : open;
        if (textEnd > i) {
            const std::string_view text = html.substr(i, textEnd - i);
            if (anchor)
                AppendVisible(anchor->visibleText, text);
            else if (!(text.find('&') == std::string_view::npos ? onText(text) : onText(HtmlDecoded(text))))
                return;
        }
        i = textEnd;
        if (i >= html.size())
            break;
        if (html.substr(i, 4) == "<!--") {
            const size_t close = html.find("-->", i + 4);
            i = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        const char next = i + 1 < html.size() ? html[i + 1] : 0;
        if (!IsAsciiLetter(next) && next != '/' && next != '!' && next != '?') {
            // A "<" that begins no tag is text.
            if (anchor)
                AppendVisible(anchor->visibleText, "<");
            ++i;
            continue;
        }
        Tag tag = ReadTag(html, i);
        if (tag.name == "a" && (tag.closing || !tag.href.empty())) {
            if (!closeAnchor())
                return;
            if (!tag.closing)
                anchor = HtmlLink{std::move(tag.href), LinkPlace::HtmlHref, {}};
            continue;
        }
        if (tag.closing)
            continue;
        if (!tag.href.empty() && tag.name != "a" && !emit(HtmlLink{std::move(tag.href), LinkPlace::HtmlHref, {}}))
            return;
        if (!tag.src.empty() && !emit(HtmlLink{std::move(tag.src), LinkPlace::HtmlSrc, {}}))
            return;
        if (!tag.action.empty() && tag.name == "form" && !emit(HtmlLink{std::move(tag.action), LinkPlace::HtmlAction, {}}))
            return;
    }
    closeAnchor();
}
