// What the WhoIs window tells the window that opened it while it lives:
// the step the user should take next, the progress of a lookup, and the
// contact the user chose with "Put to &Main".
#pragma once

#include "gui/NextStep.h"

#include <wx/string.h>

class WhoisWindowListener {
public:
    virtual void WhoisNextStep(NextStep step) = 0;
    // The lookup's progress for the status bar; empty when it has ended.
    virtual void WhoisStatus(const wxString& text) = 0;
    // The abuse contact to report to.
    virtual void WhoisContactChosen(const wxString& contact) = 0;

protected:
    ~WhoisWindowListener() = default;
};
