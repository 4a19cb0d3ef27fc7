#include "core/iana/IanaRegistry.h"

#include "core/config/FileOnDisk.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string_view>

const char* const kIanaNamespace = "http://www.iana.org/assignments";

namespace {

wxString PrefixOf(const wxString& qualifiedName) {
    const size_t colon = qualifiedName.find(':');
    return colon == wxString::npos ? wxString() : qualifiedName.Left(colon);
}

wxString LocalNameOf(const wxString& qualifiedName) {
    const size_t colon = qualifiedName.find(':');
    return colon == wxString::npos ? qualifiedName : qualifiedName.Mid(colon + 1);
}

// The namespace an element's prefix (or the default one) stands for, from
// the nearest declaration on the element or its ancestors.
wxString NamespaceOf(const wxXmlNode* element) {
    const wxString prefix = PrefixOf(element->GetName());
    const wxString declaration = prefix.empty() ? wxString("xmlns") : "xmlns:" + prefix;
    for (const wxXmlNode* node = element; node && node->GetType() == wxXML_ELEMENT_NODE; node = node->GetParent()) {
        wxString uri;
        if (node->GetAttribute(declaration, &uri))
            return uri;
    }
    return wxString();
}

bool IsIanaElement(const wxXmlNode* node, const char* localName) {
    if (node->GetType() != wxXML_ELEMENT_NODE || LocalNameOf(node->GetName()) != localName)
        return false;
    const wxString uri = NamespaceOf(node);
    return uri.empty() || uri == kIanaNamespace;
}

wxString TextOf(const wxXmlNode* element) { return element->GetNodeContent().Strip(wxString::both); }

// "008/8" names the block of first octet 8; "2001:0200::/23" an IPv6
// block. Anything else names none.
std::optional<IpRange> BlockOf(const wxString& prefix) {
    if (prefix.find(':') != wxString::npos) {
        const std::optional<IpRange> range = ParseIpRange(prefix);
        if (!range || range->First().IsV4() || prefix.find('/') == wxString::npos)
            return std::nullopt;
        return range;
    }
    const size_t slash = prefix.rfind('/');
    if (slash == wxString::npos || slash == 0 || slash > 3)
        return std::nullopt;
    unsigned long first = 0;
    const wxString digits = prefix.Left(slash);
    if (digits.find_first_not_of("0123456789") != wxString::npos || !digits.ToULong(&first) || first > 255)
        return std::nullopt;
    return IpRange(IpAddress::FromV4(static_cast<uint32_t>(first) << 24), 8);
}

const wxXmlNode* ChildElement(const wxXmlNode* parent, const char* localName) {
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (IsIanaElement(child, localName))
            return child;
    return nullptr;
}

// IANA's file nests four elements deep.
constexpr size_t kMaxElementDepth = 64;

// Whether the document's elements nest deeper than limit. The toolkit frees
// a document tree (also the half-read tree of a broken file) one call per
// level, so a file nested some hundred thousand levels deep would end the
// program; such a file is no registry and is not parsed at all. Comments,
// CDATA sections, declarations and quoted attribute values are stepped
// over; what cannot be stepped over ends the count and is left to the
// parser to refuse.
bool NestsDeeperThan(std::string_view xml, size_t limit) {
    const auto skipPast = [&xml](size_t from, std::string_view end) {
        const size_t at = xml.find(end, from);
        return at == std::string_view::npos ? xml.size() : at + end.size();
    };
    size_t depth = 0;
    for (size_t i = xml.find('<'); i < xml.size(); i = xml.find('<', i)) {
        const std::string_view rest = xml.substr(i);
        if (rest.rfind("<!--", 0) == 0) {
            i = skipPast(i + 4, "-->");
        } else if (rest.rfind("<![CDATA[", 0) == 0) {
            i = skipPast(i + 9, "]]>");
        } else if (rest.rfind("<?", 0) == 0) {
            i = skipPast(i + 2, "?>");
        } else if (rest.rfind("<!", 0) == 0) {
            i = skipPast(i + 2, ">");
        } else if (rest.rfind("</", 0) == 0) {
            depth -= depth > 0 ? 1 : 0;
            i = skipPast(i + 2, ">");
        } else {
            size_t end = i + 1;
            for (char quote = 0; end < xml.size() && (quote || xml[end] != '>'); ++end) {
                if (quote)
                    quote = xml[end] == quote ? 0 : quote;
                else if (xml[end] == '"' || xml[end] == '\'')
                    quote = xml[end];
            }
            if (end >= xml.size())
                return false;
            if (xml[end - 1] != '/' && ++depth > limit)
                return true;
            i = end + 1;
        }
    }
    return false;
}

// A record's fields; a later duplicate of a field wins over an earlier one.
IanaRecord RecordOf(const wxXmlNode* record) {
    IanaRecord found;
    for (const wxXmlNode* field = record->GetChildren(); field; field = field->GetNext()) {
        if (IsIanaElement(field, "status"))
            found.status = TextOf(field);
        else if (IsIanaElement(field, "whois"))
            found.whois = TextOf(field);
        else if (IsIanaElement(field, "designation") || IsIanaElement(field, "description"))
            found.designation = TextOf(field);
        else if (IsIanaElement(field, "rdap"))
            for (const wxXmlNode* server = field->GetChildren(); server; server = server->GetNext())
                if (IsIanaElement(server, "server"))
                    found.rdapServers.push_back(TextOf(server));
    }
    return found;
}

}  // namespace

bool IanaRegistry::Load(const wxString& path) {
    m_loaded = false;
    m_blocks.clear();
    m_updated.clear();
    const wxLogNull quiet;  // a broken file is reported by the lookup, not by the XML parser
    const FileBytes file = ReadFileBytes(path, kMaxIanaRegistryBytes);
    if (file.missing || !file.problem.empty() || NestsDeeperThan(file.bytes, kMaxElementDepth))
        return false;
    wxMemoryInputStream bytes(file.bytes.data(), file.bytes.size());
    wxXmlDocument document;
    if (!document.Load(bytes, "UTF-8"))
        return false;
    // IANA's files declare no document type. One that does may define
    // entities (nested to expand without end, or naming files of this
    // machine); the parser keeps both from doing harm, and such a file is
    // not taken as a registry either.
    if (document.GetDoctype().IsValid())
        return false;
    const wxXmlNode* root = document.GetRoot();
    if (!root || !IsIanaElement(root, "registry"))
        return false;
    if (const wxXmlNode* updated = ChildElement(root, "updated"))
        m_updated = TextOf(updated);
    for (const wxXmlNode* record = root->GetChildren(); record; record = record->GetNext()) {
        if (!IsIanaElement(record, "record"))
            continue;
        const wxXmlNode* prefix = ChildElement(record, "prefix");
        if (const std::optional<IpRange> block = prefix ? BlockOf(TextOf(prefix)) : std::nullopt)
            m_blocks.push_back({*block, RecordOf(record)});
    }
    m_loaded = true;
    return true;
}

wxString IanaRegistry::Updated() const { return m_updated; }

std::optional<IanaRecord> IanaRegistry::Find(const IpAddress& address) const {
    const Block* found = nullptr;
    for (const Block& block : m_blocks)
        if (block.range.Contains(address) && (!found || block.range.PrefixLength() > found->range.PrefixLength()))
            found = &block;
    if (!found)
        return std::nullopt;
    return found->record;
}

bool IanaRegistry::HoldsFamily(IpAddress::Family family) const {
    for (const Block& block : m_blocks)
        if (block.range.First().GetFamily() == family)
            return true;
    return false;
}
