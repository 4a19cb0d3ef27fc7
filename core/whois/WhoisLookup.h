// The whole lookup of one address, as "Look it up!" runs it on its worker
// thread, from the plan to the abuse contact:
//   1. For "Default - IANA" (and `[Rdap] Wanted`): the registry's RDAP
//      service, over https only (redirects between registries followed, https
//      only, to port 443 or above 1023). Its answer shows as readable lines; the e-mail of its abuse
//      entity is the contact. No answer, an HTTP error, a time-out or no
//      abuse entity: one line says so, and port 43 is asked.
//   2. The WhoIs server on port 43 (ARIN in its full form, "n + ADDRESS";
//      JPNIC for its English answer, "ADDRESS/e"), then the servers its
//      answers refer to (another registry, a national registry APNIC's
//      answer is mirrored from, an rwhois server): at most kMaxReferralHops
//      referrals, only to WhoIs ports (43, 4321, above 1023), never the same
//      server twice (by the address its name leads to, however it is
//      spelt), each under the same bounds and the same cancel flag, each
//      announced by a line.
// The contact comes from the last answer that has one (core/whois/WhoisAnswer),
// never from a cut answer: a national registry's over the network's own
// address in APNIC's mirror, which stands when that registry cannot be
// asked or names none. Everything shown goes to the observer in order;
// what the window needs at the end comes back as the outcome.
#pragma once

#include "core/net/NetworkRange.h"
#include "core/net/Waiting.h"
#include "core/whois/RegistryPace.h"
#include "core/whois/RegistryServers.h"
#include "core/whois/WhoisAnswer.h"
#include "core/whois/WhoisLookupPlan.h"
#include "core/whois/WhoisSettings.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <optional>

constexpr int kMaxReferralHops = 3;

// The caller's side of a lookup, called on the lookup's thread.
class WhoisLookupObserver {
public:
    virtual ~WhoisLookupObserver() = default;
    // Text for the end of the results, in order: the program's own lines
    // and the answers as they arrive. Lines end in LF alone.
    virtual void Append(const wxString& text) = 0;
    // What the lookup waits for now, for the status bar.
    virtual void Progress(const wxString& text) = 0;
    // A source answers now (port 43: from the connection until its end; an
    // RDAP request while it runs): there is a connection to stop. Connecting
    // and waiting for a name do not count.
    virtual void ConnectionOpen(bool open) { (void)open; }
};

struct WhoisLookupRequest {
    WhoisLookupPlan plan;  // a plan to query (WhoisLookupPlan::Action::Query)
    WhoisTimeouts timeouts;
    size_t answerLimit = kDefaultWhoisAnswerLimit;  // bytes of one answer, RDAP or port 43
    wxString caFile;             // `[Tls] CaFile`; empty for the system's authorities
    wxArrayString abuseStrings;  // for the contact's last rule
    RegistryServers registries = RegistryServers::Public();
    // Lookups of many addresses keep each registry's pace: every query
    // waits for its turn, a service that refuses for its limit (an RDAP
    // 429, a WhoIs limit text) is paused, and one paused is not asked: RDAP
    // gives way to port 43, and a paused WhoIs server ends the lookup, to
    // be run again later. None for the window's single lookups.
    RegistryPace* pace = nullptr;
};

enum class WhoisLookupEnd {
    Finished,        // the sources answered or said why not: highlight, select the contact if any
    ServerNotFound,  // nothing answered: the WhoIs server's name was not found
    Cancelled,       // stopped; nothing more was appended
};

struct WhoisLookupOutcome {
    WhoisLookupEnd end = WhoisLookupEnd::Finished;
    // Its place counts from the first character this lookup appended.
    std::optional<WhoisContact> contact;
    // How it ended, in plain words: the contact and its source, or which
    // server said what (no contact registered, refused, not its block, the
    // answer cut off, not reachable).
    wxString statusText;
    // The text of an "Error" box the window shows when the first WhoIs
    // server cannot be found or reached, in words ("Can't find WhoIs Server:
    // ...", "... could not be reached: The attempt to connect was forcefully
    // rejected."); empty for none.
    wxString alert;
    // The address in its canonical form, as the IP log records it.
    wxString lookedUp;
    // The network the contact stands for: the range of the answer it came
    // from, when that answer names one that holds the address (never the
    // registry's block an earlier answer referred from). None without a
    // contact.
    std::optional<NetworkRange> range;
    // With a pace and no contact: a WhoIs server refused for its limit or
    // was paused, and the lookup is worth running again from this time of
    // the pace's clock.
    std::optional<SteadyClock::time_point> askAgainAt;
};

WhoisLookupOutcome RunWhoisLookup(const WhoisLookupRequest& request, WhoisLookupObserver& observer,
                                  const CancelFlag& cancel);
