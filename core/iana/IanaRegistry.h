// IANA's IPv4 address-space registry as the program reads it: one record
// per /8 block with its status, its holder and the WhoIs server of the
// registry that manages it. The file is IANA's published XML, read as it
// comes: elements in IANA's namespace (its default namespace) or in none
// count, others (and the <rdap> details) are passed over.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <optional>

struct IanaRecord {
    wxString whois;        // host name of the block's WhoIs server; empty when none is named
    wxString status;       // "ALLOCATED", "LEGACY", "RESERVED", "UNALLOCATED", ...
    wxString designation;  // who holds the block
};

class IanaRegistry {
public:
    // Reads a registry file. False (and not loaded) when the file is
    // missing, too large to be a registry, not XML, carries a document
    // type declaration (entities), nests elements, holds text between two
    // tags or attributes on an element far beyond any registry (the
    // toolkit's parser would not take them without harm), or its root is
    // not <registry>. Never shows or logs anything.
    bool Load(const wxString& path);
    bool IsLoaded() const { return m_loaded; }

    // The date the file names in its root's <updated>, as written there
    // ("2019-12-27"); empty when not loaded or when there is none.
    wxString Updated() const;

    // The record of the /8 block holding address (host byte order), found
    // by the block's first octet in <prefix>NNN/8</prefix>.
    std::optional<IanaRecord> FindIanaRecord(uint32_t address) const;

private:
    wxXmlDocument m_document;
    bool m_loaded = false;
};

// The namespace of IANA's registries.
extern const char* const kIanaNamespace;
// Files above this size are not read as a registry (the published one is
// under 100 KB).
constexpr size_t kMaxIanaRegistryBytes = 8u << 20;
