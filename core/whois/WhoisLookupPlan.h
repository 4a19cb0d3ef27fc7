// What "Look it up!" does with the typed address and the chosen server:
// refuse the address (and why), ask for a server, or query one. The
// dialog shows the refusals and starts the query.
#pragma once

#include "core/iana/IanaRegistry.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>

// The entry of the server list that takes the server from the registry.
extern const char* const kDefaultIanaEntry;

constexpr uint16_t kWhoisPort = 43;
// The query line (address and CR LF) holds at most this many bytes.
constexpr size_t kMaxWhoisQueryBytes = 127;

struct WhoisServer {
    wxString host;
    uint16_t port = kWhoisPort;
};

struct WhoisLookupPlan {
    enum class Action {
        Query,         // ask `server` about `query`
        Refuse,        // `text` goes to the results and into an "Error" box
        AskForServer,  // no server chosen
    };
    Action action = Action::Refuse;
    wxString text;
    // A refusal the user answers by choosing another server or a new
    // registry file: the next step goes back to "Look it up!".
    bool pointAtLookItUp = false;
    WhoisServer server;
    wxString query;  // the address as typed
};

// queryAddress: the first line of the address field; selectedEntry: the
// server list's selected text (empty when none); registry and its file
// name for "Default - IANA".
WhoisLookupPlan PlanWhoisLookup(const wxString& queryAddress, const wxString& selectedEntry,
                                const IanaRegistry& registry, const wxString& dataFileName);

// A server-list entry as host and port: "whois.example.net" asks port 43,
// "whois.example.net:4343" that port. Nothing when the port part is not a
// port number.
std::optional<WhoisServer> ParseServerEntry(const wxString& entry);
