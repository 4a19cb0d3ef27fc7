#include "core/whois/RdapAnswer.h"

#include "core/text/VisibleText.h"

#include <nlohmann/json.hpp>
#include <wx/intl.h>

#include <vector>

using nlohmann::json;

namespace {

// A text of the answer as it may show: one line, visible, bounded.
wxString Shown(const json& value) {
    if (!value.is_string())
        return wxString();
    wxString text = VisibleText(wxString::FromUTF8(value.get_ref<const std::string&>()));
    text.Replace("\n", " ");
    text.Replace("\t", " ");
    if (text.length() > kMaxRdapValueLength)
        text = text.Left(kMaxRdapValueLength) + wxString(L"\u2026");
    return text;
}

const json* Member(const json& object, const char* name) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// The values of a vCard property ("fn", "email") of an entity's jCard
// (RFC 7095: ["vcard", [[name, parameters, type, value], ...]]).
std::vector<wxString> CardValues(const json& entity, const char* property) {
    std::vector<wxString> values;
    const json* card = Member(entity, "vcardArray");
    if (!card || !card->is_array() || card->size() < 2 || !(*card)[1].is_array())
        return values;
    for (const json& line : (*card)[1])
        if (line.is_array() && line.size() >= 4 && line[0].is_string() &&
            wxString::FromUTF8(line[0].get_ref<const std::string&>()).IsSameAs(property, false))
            if (const wxString value = Shown(line[3]); !value.empty())
                values.push_back(value);
    return values;
}

std::vector<wxString> RolesOf(const json& entity) {
    std::vector<wxString> roles;
    if (const json* list = Member(entity, "roles"); list && list->is_array())
        for (const json& role : *list)
            if (const wxString shown = Shown(role); !shown.empty())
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
    void Field(const wxString& label, const json* value) { Field(label, value ? Shown(*value) : wxString()); }

    // One entity's line; returns the place of its first whole mail address.
    std::optional<WhoisContact> Entity(const json& entity, int depth) {
        const std::vector<wxString> roles = RolesOf(entity);
        wxString line = wxString(' ', 2 * depth) + _("Entity:   ");
        if (const json* handle = Member(entity, "handle"))
            line += Shown(*handle);
        wxString joined;
        for (const wxString& role : roles)
            joined += (joined.empty() ? "" : ", ") + role;
        line += " (" + joined + "):";
        for (const wxString& name : CardValues(entity, "fn"))
            line += " " + name;
        std::optional<WhoisContact> contact;
        for (const wxString& email : CardValues(entity, "email")) {
            line += " <";
            const size_t pos = m_text.length() + line.length();
            line += email + ">";
            if (!contact && IsContactAddress(std::wstring_view(email.wc_str(), email.length())))
                contact = WhoisContact{email, pos, email.length()};
        }
        m_text += line + "\n";
        return HasRole(roles, "abuse") ? contact : std::nullopt;
    }

    const wxString& Text() const { return m_text; }

private:
    wxString m_text;
};

}  // namespace

RdapReading ReadRdapAnswer(std::string_view body) {
    RdapReading reading;
    // The parser and the tree need no stack for deep nesting; what is
    // deeper than an answer nests is dropped as it is read.
    const json answer = json::parse(
        body.begin(), body.end(), [](int depth, json::parse_event_t, json&) { return depth <= 32; }, false);
    if (answer.is_discarded() || !answer.is_object()) {
        reading.problem = _("the answer is no JSON object");
        return reading;
    }
    if (const json* code = Member(answer, "errorCode")) {
        reading.problem = wxString::Format(_("error %s"), code->dump());
        if (const json* title = Member(answer, "title"))
            reading.problem += ": " + Shown(*title);
        return reading;
    }
    const json* kind = Member(answer, "objectClassName");
    if (!kind || !kind->is_string() || !Shown(*kind).IsSameAs("ip network", false)) {
        reading.problem = _("the answer describes no IP network");
        return reading;
    }
    reading.readable = true;

    Lines lines;
    const json* start = Member(answer, "startAddress");
    const json* end = Member(answer, "endAddress");
    if (start && end)
        lines.Field(_("Range:    "), Shown(*start) + " - " + Shown(*end));
    lines.Field(_("Handle:   "), Member(answer, "handle"));
    lines.Field(_("Name:     "), Member(answer, "name"));
    lines.Field(_("Type:     "), Member(answer, "type"));
    lines.Field(_("Country:  "), Member(answer, "country"));

    // Each entity shown below its parent. The abuse entity nearest the top
    // gives the contact; of two alike, the first shown.
    struct Pending {
        const json* entity;
        int depth;
    };
    const auto childrenOf = [](const json& parent) {
        const json* list = Member(parent, "entities");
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
