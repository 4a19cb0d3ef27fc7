#include "core/whois/WhoisColoring.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cwctype>
#include <string>

namespace {

wchar_t FoldCase(wchar_t c) {
    if (static_cast<uint32_t>(c) < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

// The plain passes (case ignored) in one walk over the text: each
// pattern's hits are those a search resuming at the end of its previous
// hit finds. The walk also notes where the lines end.
class PlainPasses {
public:
    // The pattern's number; an empty pattern is never found.
    size_t Add(const wxString& text) {
        Pattern pattern;
        for (wxUniChar c : text)
            pattern.folded += FoldCase(static_cast<wchar_t>(c.GetValue()));
        const size_t number = m_patterns.size();
        m_patterns.push_back(pattern);
        if (pattern.folded.empty())
            return number;
        const wchar_t first = pattern.folded.front();
        if (static_cast<uint32_t>(first) >= m_startingWith.size()) {
            m_startingOther.push_back(number);
            return number;
        }
        const wchar_t second = pattern.folded.size() > 1 ? pattern.folded[1] : L'\0';
        for (wchar_t either : BothCases(first)) {
            if (!m_startingWith[either].empty() && m_startingWith[either].back() == number)
                continue;
            m_startingWith[either].push_back(number);
            m_kind[either] |= kFirst;
            if (second == L'\0' || static_cast<uint32_t>(second) >= m_kind.size())
                m_anySecond[either] = true;
            else
                for (wchar_t next : BothCases(second))
                    m_seconds[either].set(next);
        }
        return number;
    }

    void Run(std::wstring_view text) {
        m_kind[L'\n'] |= kLineFeed;
        // Most characters start nothing: the walk passes them with a local
        // table and leaves the rest to Visit.
        const std::array<uint8_t, 128> kind = m_kind;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<uint32_t>(text[i]);
            if (c >= kind.size() || kind[c] != 0)
                Visit(text, i);
        }
    }

    const std::vector<TextHit>& Hits(size_t pattern) const { return m_patterns[pattern].hits; }

    // The line of a position: the number of line feeds before it.
    int32_t LineOf(size_t pos) const {
        return static_cast<int32_t>(std::lower_bound(m_lineFeeds.begin(), m_lineFeeds.end(), pos) -
                                    m_lineFeeds.begin());
    }
    std::vector<ColorMatch> Matches(const std::vector<TextHit>& hits) const {
        std::vector<ColorMatch> matches;
        matches.reserve(hits.size());
        for (const TextHit& hit : hits)
            matches.push_back({LineOf(hit.pos), static_cast<int32_t>(hit.pos), static_cast<int32_t>(hit.len)});
        return matches;
    }

private:
    struct Pattern {
        std::wstring folded;
        std::vector<TextHit> hits;
        size_t resume = 0;
    };

    // A line feed, or a character some pattern may start with.
    [[gnu::noinline]] void Visit(std::wstring_view text, size_t i) {
        const wchar_t c = text[i];
        if (static_cast<uint32_t>(c) >= m_kind.size()) {
            // Beyond ASCII: the folded character decides (U+212A KELVIN SIGN folds to "k").
            const wchar_t folded = FoldCase(c);
            Try(text, i, static_cast<uint32_t>(folded) < m_kind.size() ? m_startingWith[folded] : m_startingOther, 0);
            return;
        }
        const uint8_t kind = m_kind[c];
        if (kind & kLineFeed)
            m_lineFeeds.push_back(i);
        if (!(kind & kFirst))
            return;
        // Most candidates fail at their second character: look at it first.
        const auto next = i + 1 < text.size() ? static_cast<uint32_t>(text[i + 1]) : 0u;
        if (m_anySecond[c] || next >= m_kind.size() || m_seconds[c].test(next))
            Try(text, i, m_startingWith[c], 1);  // the first character matches
    }

    // The ASCII character in both cases (ASCII folds only to ASCII).
    static std::array<wchar_t, 2> BothCases(wchar_t folded) {
        return {folded, static_cast<wchar_t>(folded >= L'a' && folded <= L'z' ? folded - (L'a' - L'A') : folded)};
    }

    // Each candidate found at i unless inside its previous hit; the
    // characters before `from` are known to match.
    void Try(std::wstring_view text, size_t i, const std::vector<size_t>& candidates, size_t from) {
        for (size_t number : candidates) {
            Pattern& pattern = m_patterns[number];
            if (i >= pattern.resume && MatchesAt(text, i, pattern.folded, from)) {
                pattern.hits.push_back({i, pattern.folded.size()});
                pattern.resume = i + pattern.folded.size();
            }
        }
    }

    static bool MatchesAt(std::wstring_view text, size_t at, const std::wstring& folded, size_t from) {
        if (text.size() - at < folded.size())
            return false;
        for (size_t k = from; k < folded.size(); ++k)
            if (FoldCase(text[at + k]) != folded[k])
                return false;
        return true;
    }

    // What an ASCII character may be: the first of some pattern (in either
    // case), a line feed.
    static constexpr uint8_t kFirst = 1;
    static constexpr uint8_t kLineFeed = 2;

    std::vector<Pattern> m_patterns;
    std::array<uint8_t, 128> m_kind{};
    // The patterns an ASCII character may start, and those starting with
    // another character.
    std::array<std::vector<size_t>, 128> m_startingWith;
    std::vector<size_t> m_startingOther;
    // The ASCII characters that may follow a first one in some pattern, or
    // whether any may (a pattern of one character, or one going on beyond ASCII).
    std::array<std::bitset<128>, 128> m_seconds;
    std::array<bool, 128> m_anySecond{};
    std::vector<size_t> m_lineFeeds;
};

// Where the contact comes from: the last e-mail address on a line with an
// abuse string, or the lookup's choice.
enum class ContactRule { AbuseLine, Chosen };

WhoisColoring Compute(std::wstring_view text, const wxArrayString& abuseStrings, ContactRule rule,
                      std::optional<TextHit> chosenContact);

// The last e-mail match on a line that also holds an abuse match.
std::optional<ColorMatch> ChooseContact(const std::vector<ColorMatch>& emails, const std::vector<ColorMatch>& abuse) {
    std::vector<bool> abuseLines;
    for (const ColorMatch& match : abuse) {
        if (static_cast<size_t>(match.line) >= abuseLines.size())
            abuseLines.resize(match.line + 1, false);
        abuseLines[match.line] = true;
    }
    for (auto it = emails.rbegin(); it != emails.rend(); ++it)
        if (static_cast<size_t>(it->line) < abuseLines.size() && abuseLines[it->line])
            return *it;
    return std::nullopt;
}

}  // namespace

WhoisColoring ComputeWhoisColoring(std::wstring_view text, const wxArrayString& abuseStrings) {
    return Compute(text, abuseStrings, ContactRule::AbuseLine, std::nullopt);
}

WhoisColoring ComputeWhoisColoring(std::wstring_view text, const wxArrayString& abuseStrings,
                                   std::optional<TextHit> chosenContact) {
    if (chosenContact && chosenContact->End() > text.size())
        chosenContact.reset();
    return Compute(text, abuseStrings, ContactRule::Chosen, chosenContact);
}

namespace {

WhoisColoring Compute(std::wstring_view text, const wxArrayString& abuseStrings, ContactRule rule,
                      std::optional<TextHit> chosenContact) {
    PlainPasses plain;
    std::vector<size_t> abusePatterns;
    for (const wxString& abuseString : abuseStrings)
        abusePatterns.push_back(plain.Add(abuseString));
    const size_t referral = plain.Add("Referral");
    const size_t whois = plain.Add("Whois");
    const size_t postmaster = plain.Add("postmaster");
    const size_t hostmaster = plain.Add("hostmaster");
    plain.Run(text);

    WhoisColoring coloring;
    coloring.spans.reserve(text.size() / 32);
    auto paint = [&](const std::vector<TextHit>& hits, WhoisSlot slot) {
        for (const TextHit& hit : hits)
            coloring.spans.push_back({hit.pos, hit.len, slot});
    };
    const std::vector<TextHit> emails = MessagePattern::EmailAddress().FindAll(text);
    paint(emails, WhoisSlot::Email);
    coloring.emails = plain.Matches(emails);
    for (size_t pattern : abusePatterns) {
        paint(plain.Hits(pattern), WhoisSlot::Abuse);
        const std::vector<ColorMatch> matches = plain.Matches(plain.Hits(pattern));
        coloring.abuse.insert(coloring.abuse.end(), matches.begin(), matches.end());
    }
    paint(plain.Hits(referral), WhoisSlot::Referral);
    paint(plain.Hits(whois), WhoisSlot::Whois);
    paint(plain.Hits(postmaster), WhoisSlot::Postmaster);
    paint(plain.Hits(hostmaster), WhoisSlot::Hostmaster);

    if (rule == ContactRule::AbuseLine)
        coloring.contact = ChooseContact(coloring.emails, coloring.abuse);
    else if (chosenContact)
        coloring.contact = ColorMatch{plain.LineOf(chosenContact->pos), static_cast<int32_t>(chosenContact->pos),
                                      static_cast<int32_t>(chosenContact->len)};
    if (coloring.contact)
        coloring.scrollTarget = coloring.contact->pos;
    else if (!emails.empty())
        coloring.scrollTarget = emails.front().pos;
    else if (!plain.Hits(postmaster).empty())
        coloring.scrollTarget = plain.Hits(postmaster).front().pos;
    else if (!plain.Hits(hostmaster).empty())
        coloring.scrollTarget = plain.Hits(hostmaster).front().pos;
    coloring.scrollLine = plain.LineOf(coloring.scrollTarget);
    return coloring;
}

}  // namespace

int WhoisFirstVisibleLine(int firstVisible, int visibleLines, int targetLine, int lastLine) {
    const int line = std::min(std::min(targetLine, lastLine) + visibleLines / 2, lastLine);
    if (line < firstVisible || visibleLines <= 0)
        return line;
    if (line >= firstVisible + visibleLines)
        return line - visibleLines + 1;
    return firstVisible;
}
