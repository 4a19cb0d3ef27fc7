// IANA's address registries as the program reads them: the IPv4 address
// space (one record per /8 block, <prefix>008/8</prefix>) and the IPv6
// unicast assignments (<prefix>2001:0200::/23</prefix>), each record with
// its status, its holder and the WhoIs and RDAP servers of the registry that
// manages it. The files are IANA's published XML, read as they come:
// elements in IANA's namespace (its default namespace) or in none count,
// others are passed over.
#pragma once

#include "core/net/IpAddress.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <vector>

struct IanaRecord {
    wxString whois;        // host name of the block's WhoIs server; empty when none is named
    wxString status;       // "ALLOCATED", "LEGACY", "RESERVED", "UNALLOCATED", ...
    wxString designation;  // who holds the block (<designation>, in the IPv6 file <description>)
    std::vector<wxString> rdapServers;  // the base addresses of <rdap><server>, in the file's order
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

    // The record of the most specific block holding the address; of two
    // alike the first in the file. An IPv4 block is named by its first
    // octet (<prefix>NNN/8</prefix>, one to three digits before the slash).
    std::optional<IanaRecord> Find(const IpAddress& address) const;
    // The same for an IPv4 address in host byte order.
    std::optional<IanaRecord> FindIanaRecord(uint32_t address) const { return Find(IpAddress::FromV4(address)); }
    // Whether the file names blocks of the family (which registry it is).
    bool HoldsFamily(IpAddress::Family family) const;

private:
    struct Block {
        IpRange range;
        IanaRecord record;
    };

    std::vector<Block> m_blocks;
    wxString m_updated;
    bool m_loaded = false;
};

// The namespace of IANA's registries.
extern const char* const kIanaNamespace;
// Files above this size are not read as a registry (the published one is
// under 100 KB).
constexpr size_t kMaxIanaRegistryBytes = 8u << 20;
