// The "Sites" list of a message as its lookups stand: each host with its
// addresses and marks, then each desk the first time a host leads to it
// (the network that hosts it, the registrar of its domain).
#pragma once

#include "core/sites/MessageSites.h"
#include "core/sites/SiteLookups.h"
#include "gui/SiteRow.h"

#include <vector>

std::vector<SiteRow> SiteRowsOf(const MessageSites& sites, const SiteLookups& lookups);

// "looking up", "found", "none", ... as the list says it.
wxString SiteStateText(SiteLookupState state);
