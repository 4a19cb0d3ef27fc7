// The WhoIs window's lookup: one at a time, on a background task. The
// lookup's lines reach the results pane in order as they come; its
// progress goes to the status bar; at its end the window gets the outcome
// with the place in the pane where this lookup's text starts.
#pragma once

#include "core/whois/WhoisLookup.h"
#include "dialogs/WhoisResultsPane.h"
#include "gui/BackgroundTask.h"

#include <functional>

class WhoisLookupRunner {
public:
    using StatusCall = std::function<void(const wxString& text)>;
    // outcome.contact counts from start, the pane's length when the lookup began.
    using EndCall = std::function<void(const WhoisLookupOutcome& outcome, size_t start)>;

    // The calls arrive on the window's thread, owner's.
    WhoisLookupRunner(wxEvtHandler& owner, WhoisResultsPane& pane, StatusCall status, EndCall ended);

    // Starts a lookup; one still running is stopped first, as by Stop.
    void Start(const WhoisLookupRequest& request);
    // Ends the running lookup at once and notes it in red; nothing more of
    // it arrives, its end included.
    void Stop();
    // The same, without a note: the window is going.
    void Abandon() { m_task.Cancel(); }

    // True from Start until the end was handed over (or Stop).
    bool IsRunning() const { return m_task.IsRunning(); }
    // True while a source answers (see WhoisLookupObserver::ConnectionOpen):
    // what both Stop buttons stop.
    bool IsConnectionOpen() const { return m_task.IsRunning() && m_connectionOpen; }

private:
    class Observer;

    WhoisResultsPane& m_pane;
    StatusCall m_status;
    EndCall m_ended;
    bool m_connectionOpen = false;
    // Last member: it goes first, dropping what a running lookup still posts.
    BackgroundTask m_task;
};
