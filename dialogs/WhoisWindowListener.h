// What the WhoIs window tells the window that opened it while it lives:
// the step the user should take next, the progress of a lookup, the
// address a lookup looked up, the contact the user chose with "Put to
// &Main", the edits of the server list and, on OK, the state to keep. The
// WhoIs window stores nothing itself.
#pragma once

#include "core/whois/WhoisSettings.h"
#include "dialogs/WhoisServerList.h"
#include "gui/NextStep.h"

#include <wx/string.h>

// The state of the window worth keeping for its next opening.
struct WhoisWindowResult {
    // The entry chosen in the server list: "Default - IANA" or a server's
    // host; empty when none is chosen.
    wxString chosenServer;
    // Seconds, as the window shows them.
    int connectTimeout = 10;
    int replyTimeout = 20;
    WhoisGeometry geometry;  // the window's place and size
};

class WhoisWindowListener {
public:
    virtual void WhoisNextStep(NextStep step) = 0;
    // The lookup's progress, or how it ended, for the status bar; empty to
    // clear it.
    virtual void WhoisStatus(const wxString& text) = 0;
    // A lookup of address ended (it was not stopped); address as looked
    // up (canonical; an IPv6 address whole): the source of the report.
    virtual void WhoisLookedUp(const wxString& address) = 0;
    // The abuse contact to report to, and the address whose lookup gave it.
    virtual void WhoisContactChosen(const wxString& contact, const wxString& lookedUp) = 0;
    // The user stored or deleted a server; the window's list shows it already.
    virtual void WhoisServerEdited(const WhoisServerEdit& edit) = 0;
    // The user confirmed the window (OK, Apply): what to keep of it.
    virtual void WhoisResultTaken(const WhoisWindowResult& result) = 0;

protected:
    ~WhoisWindowListener() = default;
};
