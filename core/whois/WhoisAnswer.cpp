#include "core/whois/WhoisAnswer.h"

#include "core/message/MessagePatterns.h"
#include "core/whois/WhoisColoring.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c; }

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

bool SameLetters(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

bool StartsWithLetters(std::wstring_view text, std::wstring_view start) {
    return text.size() >= start.size() && SameLetters(text.substr(0, start.size()), start);
}

std::wstring_view Trimmed(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One line of the answer: "key: value" when it has that form.
struct Line {
    size_t pos = 0;
    size_t len = 0;
    std::wstring_view key;  // empty for a comment, a continuation or free text
    size_t valuePos = 0;    // the value without the blanks around it
    size_t valueLen = 0;
    bool blank = false;  // nothing but blanks: the end of an object
};

bool IsKeyCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
           c == L'_';
}

std::vector<Line> LinesOf(std::wstring_view text) {
    std::vector<Line> lines;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find(L'\n', pos);
        if (end == std::wstring_view::npos)
            end = text.size();
        Line line;
        line.pos = pos;
        line.len = end - pos;
        const std::wstring_view content = text.substr(pos, end - pos);
        line.blank = Trimmed(content).empty();
        size_t k = 0;
        while (k < content.size() && IsKeyCharacter(content[k]))
            ++k;
        if (k > 0 && k < content.size() && content[k] == L':') {
            line.key = content.substr(0, k);
            const std::wstring_view rest = content.substr(k + 1);
            const std::wstring_view value = Trimmed(rest);
            line.valuePos = pos + k + 1 + (value.empty() ? 0 : static_cast<size_t>(value.data() - rest.data()));
            line.valueLen = value.size();
        }
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// Characters that may stand in a mail address's local part beside the
// ones the address pattern takes: an address found right after one of
// them is only the end of a longer one ("x+abuse@...").
bool ContinuesMailAddress(wchar_t c) {
    return IsKeyCharacter(c) || c == L'.' || c == L'+' || c == L'=' || c == L'/' || c == L'!' || c == L'#' ||
           c == L'$' || c == L'%' || c == L'&' || c == L'*' || c == L'?' || c == L'^' || c == L'`' ||
           c == L'{' || c == L'|' || c == L'}' || c == L'~' || c == L'@';
}

bool FitsMailPath(std::wstring_view address) {
    return address.size() <= kMaxMailAddressLength && address.find(L'@') <= kMaxMailLocalPartLength;
}

// The hit as a contact: a whole address, no longer than a mail path allows.
std::optional<WhoisContact> ContactAt(std::wstring_view text, const TextHit& hit) {
    if (hit.pos > 0 && ContinuesMailAddress(text[hit.pos - 1]))
        return std::nullopt;
    if (hit.End() < text.size() && (IsKeyCharacter(text[hit.End()]) || text[hit.End()] == L'@'))
        return std::nullopt;
    const std::wstring_view address = text.substr(hit.pos, hit.len);
    if (!FitsMailPath(address))
        return std::nullopt;
    return WhoisContact{wxString(address.data(), address.size()), hit.pos, hit.len};
}

// The first address of the span that makes a contact.
std::optional<WhoisContact> ContactWithin(std::wstring_view text, size_t pos, size_t len) {
    const std::wstring_view span = text.substr(0, pos + len);
    std::optional<TextHit> hit = FindEmailAddress(span, pos);
    return hit ? ContactAt(text, *hit) : std::nullopt;
}

// 1. "% Abuse contact for 'RANGE' is 'ADDRESS'".
std::optional<WhoisContact> AbuseContactLine(std::wstring_view text, const std::vector<Line>& lines) {
    static const std::wstring_view kStart = L"abuse contact for";
    static const std::wstring_view kIs = L" is '";
    for (const Line& line : lines) {
        std::wstring_view content = text.substr(line.pos, line.len);
        if (content.empty() || content.front() != L'%')
            continue;
        const std::wstring_view afterMark = Trimmed(content.substr(1));
        if (!StartsWithLetters(afterMark, kStart))
            continue;
        const size_t is = afterMark.rfind(kIs);
        const size_t close = afterMark.rfind(L'\'');
        if (is == std::wstring_view::npos || close < is + kIs.size())
            continue;
        const size_t from = static_cast<size_t>(afterMark.data() - text.data()) + is + kIs.size();
        if (auto contact = ContactWithin(text, from, close - (is + kIs.size())))
            return contact;
    }
    return std::nullopt;
}

// 2. The last "OrgAbuseEmail:", else the first "abuse-mailbox:".
std::optional<WhoisContact> AbuseMailboxField(std::wstring_view text, const std::vector<Line>& lines) {
    std::optional<WhoisContact> arin;
    std::optional<WhoisContact> rpsl;
    for (const Line& line : lines) {
        if (SameLetters(line.key, L"OrgAbuseEmail")) {
            if (auto contact = ContactWithin(text, line.valuePos, line.valueLen))
                arin = contact;
        } else if (!rpsl && SameLetters(line.key, L"abuse-mailbox")) {
            rpsl = ContactWithin(text, line.valuePos, line.valueLen);
        }
    }
    return arin ? arin : rpsl;
}

// 3. The e-mail of the object the first "abuse-c:" names.
std::optional<WhoisContact> AbuseHandleObject(std::wstring_view text, const std::vector<Line>& lines) {
    std::wstring_view handle;
    for (const Line& line : lines)
        if (SameLetters(line.key, L"abuse-c") && line.valueLen > 0) {
            handle = text.substr(line.valuePos, line.valueLen);
            handle = handle.substr(0, std::min(handle.find(L' '), handle.find(L'\t')));
            break;
        }
    if (handle.empty())
        return std::nullopt;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (!(SameLetters(line.key, L"nic-hdl") || SameLetters(line.key, L"nic-hdl-br")) ||
            !SameLetters(text.substr(line.valuePos, line.valueLen), handle))
            continue;
        size_t first = i;
        while (first > 0 && !lines[first - 1].blank)
            --first;
        for (size_t j = first; j < lines.size() && !lines[j].blank; ++j)
            if (SameLetters(lines[j].key, L"e-mail"))
                if (auto contact = ContactWithin(text, lines[j].valuePos, lines[j].valueLen))
                    return contact;
    }
    return std::nullopt;
}

// 4. The last e-mail address on a line with an abuse string.
std::optional<WhoisContact> AbuseLine(std::wstring_view text, const wxArrayString& abuseStrings) {
    const std::optional<ColorMatch> match = ComputeWhoisColoring(text, abuseStrings).contact;
    if (!match)
        return std::nullopt;
    return ContactAt(text, {static_cast<size_t>(match->pos), static_cast<size_t>(match->len)});
}

// The line holding pos, without its comment marks, the key of a field and
// the blanks around it.
wxString WordsAt(std::wstring_view text, size_t pos) {
    const size_t start = text.rfind(L'\n', pos) == std::wstring_view::npos ? 0 : text.rfind(L'\n', pos) + 1;
    size_t end = text.find(L'\n', pos);
    if (end == std::wstring_view::npos)
        end = text.size();
    std::wstring_view line = text.substr(start, end - start);
    while (!line.empty() && (line.front() == L'%' || line.front() == L'#' || IsBlank(line.front())))
        line.remove_prefix(1);
    size_t key = 0;
    while (key < line.size() && IsKeyCharacter(line[key]))
        ++key;
    if (key > 0 && key < line.size() && line[key] == L':' && (key + 1 == line.size() || IsBlank(line[key + 1])))
        line.remove_prefix(key + 1);
    line = Trimmed(line);
    return wxString(line.data(), line.size());
}

// The words of the line holding the first of the markers (lower case, the
// most telling first) that the answer holds.
wxString FirstMarked(std::wstring_view text, std::wstring_view folded,
                     std::initializer_list<std::wstring_view> markers) {
    for (const std::wstring_view marker : markers)
        if (const size_t at = folded.find(marker); at != std::wstring_view::npos)
            return WordsAt(text, at);
    return wxString();
}

}  // namespace

bool IsContactAddress(std::wstring_view text) {
    const std::optional<TextHit> hit = FindEmailAddress(text, 0);
    return hit && hit->pos == 0 && hit->len == text.size() && FitsMailPath(text);
}

bool IsRwhoisAddress(const wxString& text) { return text.Strip(wxString::both).Lower().StartsWith("rwhois://"); }

std::optional<WhoisServer> ParseReferralServer(const wxString& text) {
    wxString rest = text.Strip(wxString::both);
    uint16_t port = kWhoisPort;
    const size_t scheme = rest.find("://");
    if (scheme != wxString::npos) {
        const wxString name = rest.Left(scheme).Lower();
        if (name == "rwhois")
            port = 4321;
        else if (name != "whois")
            return std::nullopt;
        rest = rest.Mid(scheme + 3);
    }
    if (rest.EndsWith("/"))
        rest.RemoveLast();
    if (rest.empty() || rest.find_first_of("/ \t@") != wxString::npos)
        return std::nullopt;
    const size_t colon = rest.find(':');
    if (colon == wxString::npos)
        return WhoisServer{rest, port};
    std::optional<WhoisServer> server = ParseServerEntry(rest);
    if (!server || server->host.empty() || rest.find(':', colon + 1) != wxString::npos)
        return std::nullopt;
    return server;
}

WhoisAnswerReading ReadWhoisAnswer(std::wstring_view text, const wxArrayString& abuseStrings,
                                   const RegistryServers& registries) {
    WhoisAnswerReading reading;
    const std::vector<Line> lines = LinesOf(text);
    std::wstring folded(text);
    for (wchar_t& c : folded)
        c = FoldAscii(c);

    std::optional<WhoisServer> referralServer, referTo, transferredTo;
    bool rwhois = false;
    for (const Line& line : lines) {
        const wxString value(text.data() + line.valuePos, line.valueLen);
        if (SameLetters(line.key, L"ReferralServer")) {
            if (auto server = ParseReferralServer(value)) {
                referralServer = server;
                rwhois = IsRwhoisAddress(value);
            }
        } else if (SameLetters(line.key, L"refer")) {
            if (auto server = ParseReferralServer(value))
                referTo = server;
        } else if (SameLetters(line.key, L"NetType")) {
            const wxString type = value.Lower();
            for (const char* const moved : {"transferred to ", "allocated to "})
                if (type.StartsWith(moved))
                    if (auto server = registries.ByName(value.Mid(strlen(moved))))
                        transferredTo = server;
        }
    }
    reading.referral = referralServer ? referralServer : referTo ? referTo : transferredTo;
    reading.referralIsRwhois = referralServer && rwhois;

    reading.noContactRegistered = FirstMarked(text, folded, {L"no abuse contact registered"});
    reading.refusal = FirstMarked(text, folded,
                                  {L"%error:201", L"access denied", L"permission denied", L"limit exceeded",
                                   L"rate exceeded", L"too many queries", L"excessive querying", L"quota exceeded"});
    reading.notFound = FirstMarked(text, folded, {L"%error:101", L"no entries found", L"no match found"});
    reading.notManagedHere =
        FirstMarked(text, folded,
                    {L"not managed by the ripe ncc", L"not allocated to apnic", L"not fully allocated to apnic",
                     L"not allocated to afrinic", L"not managed by afrinic", L"non-ripe-ncc-managed-address-block",
                     L"iana-netblock", L"iana-blk"});
    reading.notResponsible = transferredTo || (reading.referral && registries.IsRegistry(*reading.referral)) ||
                             !reading.notManagedHere.empty();
    if (reading.notResponsible || !reading.noContactRegistered.empty())
        return reading;

    reading.contact = AbuseContactLine(text, lines);
    if (!reading.contact)
        reading.contact = AbuseMailboxField(text, lines);
    if (!reading.contact)
        reading.contact = AbuseHandleObject(text, lines);
    if (!reading.contact)
        reading.contact = AbuseLine(text, abuseStrings);
    return reading;
}
