// An RDAP answer about an IP network (RFC 9083), made into readable lines
// for the results pane: the network's range, name, type and country, and
// each entity with its roles, name and e-mail addresses, nested entities
// indented below theirs. Its abuse contact is the e-mail of the entity with
// the role "abuse" nearest the top (ARIN nests it in the registrant's
// entity, RIPE NCC names it at the top): of its addresses the first one
// whose vCard type is "abuse", else its first. Read in time linear in the
// answer, with bounded memory (see BoundedJson.h). Every text from the
// answer shows on one line, its control and format characters visible, at
// most kMaxRdapValueLength characters long.
#pragma once

#include "core/net/NetworkRange.h"
#include "core/net/Waiting.h"
#include "core/whois/WhoisAnswer.h"

#include <wx/string.h>

#include <optional>
#include <string_view>

struct RdapReading {
    bool readable = false;  // JSON describing an IP network
    wxString text;          // the lines, each ending in LF
    std::optional<WhoisContact> contact;  // its place in text
    // startAddress to endAddress, else the blocks of "cidr0_cidrs" when they
    // make one range.
    std::optional<NetworkRange> range;
    wxString problem;       // why an answer is not readable
    bool stopped = false;   // the cancel flag ended the reading: nothing was read
};

RdapReading ReadRdapAnswer(std::string_view json, const CancelFlag& cancel);
// For an answer read whole, with nobody to stop it.
RdapReading ReadRdapAnswer(std::string_view json);

constexpr size_t kMaxRdapValueLength = 200;
// Entities below this depth, and beyond this number, are neither shown nor searched.
constexpr int kMaxRdapEntityDepth = 4;
constexpr size_t kMaxRdapEntities = 100;
