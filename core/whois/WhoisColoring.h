// The highlighting of the WhoIs results at the end of a session, as a
// computation over their whole text: six passes in order (e-mail
// addresses, the abuse strings, "Referral", "Whois", "postmaster",
// "hostmaster"; a later pass wins where they overlap), the abuse contact,
// and where the view should go.
#pragma once

#include "core/message/MessageColoring.h"
#include "core/message/SlotSpan.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The colours of the results; the value is the pane's style number.
// Stopped marks the red note of a session the user interrupted.
enum class WhoisSlot : uint8_t { Plain, Stopped, Email, Abuse, Referral, Whois, Postmaster, Hostmaster };
using WhoisSpan = SlotSpan<WhoisSlot>;

struct WhoisColoring {
    std::vector<WhoisSpan> spans;  // in painting order
    std::vector<ColorMatch> emails;
    std::vector<ColorMatch> abuse;  // the hits of all abuse strings
    // The last e-mail address (in text order) that shares its line with an
    // abuse string.
    std::optional<ColorMatch> contact;
    // The contact, else the first e-mail address, else the first
    // "postmaster", else the first "hostmaster", else the top; and its line.
    size_t scrollTarget = 0;
    int32_t scrollLine = 0;
};

// The passes over text; an empty abuse string is passed over. The plain
// passes ignore letter case.
WhoisColoring ComputeWhoisColoring(std::wstring_view text, const wxArrayString& abuseStrings);
// The same passes, with the contact a lookup chose (core/whois/WhoisLookup:
// its place in text, at the lookup's start plus its place in the lookup's
// text) in place of the line rule over the whole text; none, and the view
// goes to the fall-backs.
WhoisColoring ComputeWhoisColoring(std::wstring_view text, const wxArrayString& abuseStrings,
                                   std::optional<TextHit> chosenContact);

// The first line to show so that the line half a view below the target's
// line comes into view, moving the view as little as possible (a line
// past the end shows the end). Lines count from 0.
int WhoisFirstVisibleLine(int firstVisible, int visibleLines, int targetLine, int lastLine);
