#include "core/whois/RdapAnswer.h"

#include "core/net/IpAddress.h"
#include "core/whois/RdapJson.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <vector>

using nlohmann::json;

namespace {

// Whether a jCard property's parameters name the type: {"type": "abuse"}
// or {"type": ["work", "abuse"]} (RFC 7095, section 3.4).
bool HasCardType(const json& parameters, const char* wanted) {
    const json* type = RdapMember(parameters, "type");
    if (!type)
        return false;
    if (!type->is_array())
        return IsRdapWord(*type, wanted);
    for (const json& one : *type)
        if (IsRdapWord(one, wanted))
            return true;
    return false;
}

struct CardValue {
    wxString text;
    bool abuseType = false;  // its parameters say type "abuse"
};

// The values of a vCard property ("fn", "email") of an entity's jCard
// (RFC 7095: ["vcard", [[name, parameters, type, value], ...]]).
std::vector<CardValue> CardValues(const json& entity, const char* property) {
    std::vector<CardValue> values;
    const json* card = RdapMember(entity, "vcardArray");
    if (!card || !card->is_array() || card->size() < 2 || !(*card)[1].is_array())
        return values;
    for (const json& line : (*card)[1])
        if (line.is_array() && line.size() >= 4 && IsRdapWord(line[0], property))
            if (const wxString value = RdapValueText(line[3]); !value.empty())
                values.push_back({value, HasCardType(line[1], "abuse")});
    return values;
}

// An address of the network's range: registries write IPv6 in full or
// with a "/128" after it, and older answers IPv4 with each byte padded to
// three digits ("192.000.002.000").
std::optional<IpAddress> RangeEnd(const json& value) {
    wxString bare = RdapValueText(value).BeforeFirst('/');
    if (!bare.Contains(":")) {
        wxString unpadded;
        wxStringTokenizer parts(bare, ".", wxTOKEN_RET_EMPTY_ALL);
        while (parts.HasMoreTokens()) {
            wxString part = parts.GetNextToken();
            while (part.length() > 1 && part[0] == '0')
                part.Remove(0, 1);
            unpadded += (unpadded.empty() ? "" : ".") + part;
        }
        bare = unpadded;
    }
    return ParseIpAddress(bare, Ipv4Forms::DottedQuad);
}

// As it shows: the canonical form, else as written.
wxString RangeAddress(const json& value) {
    const std::optional<IpAddress> address = RangeEnd(value);
    return address ? address->ToString() : RdapValueText(value);
}

// The blocks of the cidr0 extension, [{"v4prefix": "192.0.2.0", "length":
// 24}, ...], as one range when they follow each other without a gap.
std::optional<NetworkRange> CidrRange(const json& answer) {
    const json* cidrs = RdapMember(answer, "cidr0_cidrs");
    if (!cidrs || !cidrs->is_array())
        return std::nullopt;
    std::vector<NetworkRange> blocks;
    for (const json& cidr : *cidrs) {
        const json* prefix = RdapMember(cidr, "v4prefix");
        if (!prefix)
            prefix = RdapMember(cidr, "v6prefix");
        const json* length = RdapMember(cidr, "length");
        if (!prefix || !length || !length->is_number_unsigned() || length->get<uint64_t>() > 128)
            return std::nullopt;
        const std::optional<NetworkRange> block =
            ParseNetworkRange(RdapValueText(*prefix) + wxString::Format("/%u", length->get<unsigned>()));
        if (!block)
            return std::nullopt;
        blocks.push_back(*block);
    }
    if (blocks.empty())
        return std::nullopt;
    std::sort(blocks.begin(), blocks.end(),
              [](const NetworkRange& a, const NetworkRange& b) { return a.first.Bytes() < b.first.Bytes(); });
    NetworkRange whole = blocks.front();
    for (size_t i = 1; i < blocks.size(); ++i) {
        // The next block starts right after the last address so far: no gap, no overlap.
        IpAddress::V6Bytes next = whole.last.Bytes();
        for (size_t byte = next.size(); byte-- > 0 && ++next[byte] == 0;) {
        }
        if (blocks[i].first.GetFamily() != whole.first.GetFamily() || blocks[i].first.Bytes() != next)
            return std::nullopt;
        whole.last = blocks[i].last;
    }
    return whole;
}

// startAddress and endAddress, else the cidr0 blocks.
std::optional<NetworkRange> NetworkRangeOf(const json& answer, const json* start, const json* end) {
    if (start && end) {
        const std::optional<IpAddress> first = RangeEnd(*start);
        const std::optional<IpAddress> last = RangeEnd(*end);
        if (first && last)
            if (std::optional<NetworkRange> range = RangeBetween(*first, *last))
                return range;
    }
    return CidrRange(answer);
}

std::vector<wxString> RolesOf(const json& entity) {
    std::vector<wxString> roles;
    if (const json* list = RdapMember(entity, "roles"); list && list->is_array())
        for (const json& role : *list)
            if (const wxString shown = RdapValueText(role); !shown.empty())
                roles.push_back(shown);
    return roles;
}

bool HasRole(const std::vector<wxString>& roles, const char* wanted) {
    for (const wxString& role : roles)
        if (role.IsSameAs(wanted, false))
            return true;
    return false;
}

class Lines {
public:
    void Field(const wxString& label, const wxString& value) {
        if (!value.empty())
            m_text += label + value + "\n";
    }
    void Field(const wxString& label, const json* value) { Field(label, value ? RdapValueText(*value) : wxString()); }

    // One entity's line; returns the place of its first whole mail address.
    std::optional<WhoisContact> Entity(const json& entity, int depth) {
        const std::vector<wxString> roles = RolesOf(entity);
        wxString line = wxString(' ', 2 * depth) + _("Entity:   ");
        if (const json* handle = RdapMember(entity, "handle"))
            line += RdapValueText(*handle);
        wxString joined;
        for (const wxString& role : roles)
            joined += (joined.empty() ? "" : ", ") + role;
        line += " (" + joined + "):";
        for (const CardValue& name : CardValues(entity, "fn"))
            line += " " + name.text;
        // The first whole address, unless a later one is marked as the abuse address.
        std::optional<WhoisContact> contact;
        bool contactMarked = false;
        for (const CardValue& email : CardValues(entity, "email")) {
            line += " <";
            const size_t pos = m_text.length() + line.length();
            line += email.text + ">";
            if ((!contact || (email.abuseType && !contactMarked)) &&
                IsContactAddress(std::wstring_view(email.text.wc_str(), email.text.length()))) {
                contact = WhoisContact{email.text, pos, email.text.length()};
                contactMarked = email.abuseType;
            }
        }
        m_text += line + "\n";
        return HasRole(roles, "abuse") ? contact : std::nullopt;
    }

    const wxString& Text() const { return m_text; }

private:
    wxString m_text;
};

}  // namespace

RdapReading ReadRdapAnswer(std::string_view body) { return ReadRdapAnswer(body, CancelFlag()); }

RdapReading ReadRdapAnswer(std::string_view body, const CancelFlag& cancel) {
    RdapReading reading;
    const RdapObject read = ReadRdapObject(body, cancel);
    reading.stopped = read.stopped;
    reading.problem = read.problem;
    if (read.stopped || !read.problem.empty())
        return reading;
    const json& answer = read.value;
    // Answers written before the class name was required name the range alone.
    const json* kind = RdapMember(answer, "objectClassName");
    const json* start = RdapMember(answer, "startAddress");
    const json* end = RdapMember(answer, "endAddress");
    if (kind ? !IsRdapWord(*kind, "ip network") : !(start && end && start->is_string() && end->is_string())) {
        reading.problem = _("the answer describes no IP network");
        return reading;
    }
    reading.readable = true;
    reading.range = NetworkRangeOf(answer, start, end);

    Lines lines;
    if (start && end)
        lines.Field(_("Range:    "), RangeAddress(*start) + " - " + RangeAddress(*end));
    lines.Field(_("Handle:   "), RdapMember(answer, "handle"));
    lines.Field(_("Name:     "), RdapMember(answer, "name"));
    lines.Field(_("Type:     "), RdapMember(answer, "type"));
    lines.Field(_("Country:  "), RdapMember(answer, "country"));

    // Each entity shown below its parent. The abuse entity nearest the top
    // gives the contact; of two alike, the first shown.
    struct Pending {
        const json* entity;
        int depth;
    };
    const auto childrenOf = [](const json& parent) {
        const json* list = RdapMember(parent, "entities");
        return list && list->is_array() ? list : nullptr;
    };
    std::optional<WhoisContact> contact;
    int contactDepth = kMaxRdapEntityDepth + 1;
    std::vector<Pending> stack;
    if (const json* top = childrenOf(answer))
        for (auto it = top->rbegin(); it != top->rend(); ++it)
            stack.push_back({&*it, 0});
    size_t shown = 0;
    while (!stack.empty() && shown < kMaxRdapEntities) {
        const Pending next = stack.back();
        stack.pop_back();
        if (!next.entity->is_object())
            continue;
        ++shown;
        if (std::optional<WhoisContact> found = lines.Entity(*next.entity, next.depth);
            found && next.depth < contactDepth) {
            contact = found;
            contactDepth = next.depth;
        }
        if (next.depth + 1 < kMaxRdapEntityDepth)
            if (const json* children = childrenOf(*next.entity))
                for (auto it = children->rbegin(); it != children->rend(); ++it)
                    stack.push_back({&*it, next.depth + 1});
    }
    reading.text = lines.Text();
    reading.contact = contact;
    return reading;
}
