// What the WhoIs window tells the window that opened it while it lives:
// the step the user should take next, the progress of a lookup, the
// address a lookup looked up, and the contact the user chose with "Put to
// &Main".
#pragma once

#include "gui/NextStep.h"

#include <wx/string.h>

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

protected:
    ~WhoisWindowListener() = default;
};
