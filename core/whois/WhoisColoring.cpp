#include "core/whois/WhoisColoring.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

wchar_t FoldCase(wchar_t c) {
    if (c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

// One character for one: positions in the folded text are positions in
// the text.
std::wstring Folded(std::wstring_view text) {
    std::wstring folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    return folded;
}

// Every hit of needle in the folded text, resuming at the end of each.
std::vector<TextHit> FindFolded(std::wstring_view folded, const wxString& needle) {
    std::vector<TextHit> hits;
    const std::wstring pattern = Folded(std::wstring_view(needle.wc_str(), needle.length()));
    if (pattern.empty())
        return hits;
    for (size_t at = folded.find(pattern); at != std::wstring_view::npos; at = folded.find(pattern, at + pattern.size()))
        hits.push_back({at, pattern.size()});
    return hits;
}

std::optional<size_t> FirstPosition(const std::vector<TextHit>& hits) {
    return hits.empty() ? std::nullopt : std::optional<size_t>(hits.front().pos);
}

// The last e-mail match on a line that also holds an abuse match.
std::optional<TextHit> ChooseContact(const std::vector<ColorMatch>& emails, const std::vector<ColorMatch>& abuse) {
    std::vector<bool> abuseLines;
    for (const ColorMatch& match : abuse) {
        if (static_cast<size_t>(match.line) >= abuseLines.size())
            abuseLines.resize(match.line + 1, false);
        abuseLines[match.line] = true;
    }
    for (auto it = emails.rbegin(); it != emails.rend(); ++it)
        if (static_cast<size_t>(it->line) < abuseLines.size() && abuseLines[it->line])
            return TextHit{static_cast<size_t>(it->pos), static_cast<size_t>(it->len)};
    return std::nullopt;
}

}  // namespace

WhoisColoring ComputeWhoisColoring(std::wstring_view text, const wxArrayString& abuseStrings) {
    WhoisColoring coloring;
    auto paint = [&](const std::vector<TextHit>& hits, WhoisSlot slot) {
        for (const TextHit& hit : hits)
            coloring.spans.push_back({hit.pos, hit.len, slot});
    };

    const std::vector<TextHit> emails = MessagePattern::EmailAddress().FindAll(text);
    paint(emails, WhoisSlot::Email);
    coloring.emails = ToColorMatches(text, emails);

    const std::wstring folded = Folded(text);
    for (const wxString& abuseString : abuseStrings) {
        const std::vector<TextHit> hits = FindFolded(folded, abuseString);
        paint(hits, WhoisSlot::Abuse);
        const std::vector<ColorMatch> matches = ToColorMatches(text, hits);
        coloring.abuse.insert(coloring.abuse.end(), matches.begin(), matches.end());
    }
    paint(FindFolded(folded, "Referral"), WhoisSlot::Referral);
    paint(FindFolded(folded, "Whois"), WhoisSlot::Whois);
    const std::vector<TextHit> postmasters = FindFolded(folded, "postmaster");
    paint(postmasters, WhoisSlot::Postmaster);
    const std::vector<TextHit> hostmasters = FindFolded(folded, "hostmaster");
    paint(hostmasters, WhoisSlot::Hostmaster);

    coloring.contact = ChooseContact(coloring.emails, coloring.abuse);
    if (coloring.contact)
        coloring.scrollTarget = coloring.contact->pos;
    else
        coloring.scrollTarget = FirstPosition(emails).value_or(
            FirstPosition(postmasters).value_or(FirstPosition(hostmasters).value_or(0)));
    return coloring;
}

int WhoisFirstVisibleLine(int firstVisible, int visibleLines, int targetLine, int lastLine) {
    const int line = std::min(std::min(targetLine, lastLine) + visibleLines / 2, lastLine);
    if (line < firstVisible || visibleLines <= 0)
        return line;
    if (line >= firstVisible + visibleLines)
        return line - visibleLines + 1;
    return firstVisible;
}
