// What "&WhoIs\nIP" looks up from the message pane: the address the user
// selected, or, with nothing selected, the source the trace path found.
// A selection that is only part of an address ("117" of 185.117.42.77) is
// refused as such, before any registry is asked about it.
#pragma once

#include "core/trace/SourceFinder.h"

#include <wx/string.h>

#include <string_view>

struct IpLookupPlan {
    wxString address;         // to look up (dotted quad or IPv6); empty when refused
    wxString refusal;         // why nothing is looked up, for the user
    bool fromSource = false;  // the message's source stood in for a selection
};

// `text` is the pane's text and [from, to) its selection (from == to:
// nothing selected); `finding` what the trace path found in that text.
IpLookupPlan PlanIpLookup(std::wstring_view text, size_t from, size_t to, const SourceFinding& finding);
