#include "core/iana/IanaRegistry.h"

#include "core/config/FileOnDisk.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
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

// IANA's files nest four elements deep, hold at most a dozen lines and
// some six hundred bytes between two tags, and at most three attributes on
// an element.
constexpr size_t kMaxElementDepth = 64;
constexpr size_t kMaxTextBytes = 4096;
constexpr size_t kMaxTextPieces = 64;
constexpr size_t kMaxAttributes = 32;

// What lies between two element tags: the toolkit keeps it as one text and
// copies that whole text again for each piece the parser hands over (a
// line, a reference, a section), so its cost grows with the square of the
// text's length.
class TextBetweenTags {
public:
    // False once the text has grown beyond what a registry holds.
    bool Add(std::string_view text, size_t sections) {
        m_bytes += text.size();
        m_pieces += sections;
        for (const char c : text)
            m_pieces += c == '\n' || c == '\r' || c == '&' ? 1 : 0;
        return m_bytes <= kMaxTextBytes && m_pieces <= kMaxTextPieces;
    }
    void Restart() { *this = TextBetweenTags(); }

private:
    size_t m_bytes = 0;
    size_t m_pieces = 0;
};

// Markup the scan steps over: comments, sections, processing instructions.
struct SteppedOver {
    std::string_view start;
    std::string_view end;
};
constexpr SteppedOver kSteppedOver[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};

// Whether the document holds what no registry holds and the toolkit could
// not take without harm:
// - elements nested deeper than kMaxElementDepth: the toolkit frees a tree
//   (also the half-read tree of a broken file) one call per level, so a
//   file nested some hundred thousand levels deep would end the program;
// - a document type declaration, which may define entities (nested to
//   expand without end, or naming files of this machine);
// - more text between two element tags than kMaxTextBytes or
//   kMaxTextPieces, or more than kMaxAttributes attributes on an element:
//   the toolkit's work grows with the square of either, and a few hundred
//   kilobytes of them would keep it busy for minutes;
// - a NUL byte, which no UTF-8 registry holds: the parser would take the
//   file for UTF-16, which this scan does not read.
// Comments, sections, processing instructions and quoted attribute values
// are stepped over (and counted as text); what cannot be stepped over ends
// the scan and is left to the parser to refuse.
bool IsBeyondRegistryShape(std::string_view xml) {
    if (xml.find('\0') != std::string_view::npos)
        return true;
    const auto skipPast = [&xml](size_t from, std::string_view end) {
        const size_t at = xml.find(end, from);
        return at == std::string_view::npos ? xml.size() : at + end.size();
    };
    size_t depth = 0;
    TextBetweenTags text;
    for (size_t i = 0; i < xml.size();) {
        const size_t open = std::min(xml.find('<', i), xml.size());
        if (!text.Add(xml.substr(i, open - i), 0))
            return true;
        if (open == xml.size())
            return false;
        const std::string_view rest = xml.substr(open);
        const auto stepped = std::find_if(std::begin(kSteppedOver), std::end(kSteppedOver),
                                          [rest](const SteppedOver& part) { return rest.rfind(part.start, 0) == 0; });
        if (stepped != std::end(kSteppedOver)) {
            i = skipPast(open + stepped->start.size(), stepped->end);
            if (!text.Add(xml.substr(open, i - open), 1))
                return true;
        } else if (rest.rfind("<!", 0) == 0) {
            return true;
        } else if (rest.rfind("</", 0) == 0) {
            depth -= depth > 0 ? 1 : 0;
            text.Restart();
            i = skipPast(open + 2, ">");
        } else {
            size_t end = open + 1;
            size_t attributes = 0;
            for (char quote = 0; end < xml.size() && (quote || xml[end] != '>'); ++end) {
                if (quote)
                    quote = xml[end] == quote ? 0 : quote;
                else if (xml[end] == '"' || xml[end] == '\'')
                    quote = xml[end];
                else if (xml[end] == '=' && ++attributes > kMaxAttributes)
                    return true;
            }
            if (end >= xml.size())
                return false;
            if (xml[end - 1] != '/' && ++depth > kMaxElementDepth)
                return true;
            text.Restart();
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
    if (file.missing || !file.problem.empty() || IsBeyondRegistryShape(file.bytes))
        return false;
    wxMemoryInputStream bytes(file.bytes.data(), file.bytes.size());
    wxXmlDocument document;
    if (!document.Load(bytes, "UTF-8"))
        return false;
    // IANA's files declare no document type. One that does may define
    // entities (nested to expand without end, or naming files of this
    // machine); the scan above refuses it before parsing, and one in an
    // encoding the scan does not read is not taken either (the parser has
    // kept its entities from doing harm).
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
