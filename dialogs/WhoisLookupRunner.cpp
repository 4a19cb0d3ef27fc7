/*
 * Carries a lookup from the background task to the window. Start hands RunWhoisLookup to the task,
 * and the Observer turns its calls into closures posted to the window, so the lookup's thread
 * itself touches neither the pane nor m_connectionOpen. The closure the task returns closes the
 * session and passes on the outcome.
 */
#include "dialogs/WhoisLookupRunner.h"

#include <wx/intl.h>

// Runs on the lookup's thread; everything is queued to the window's thread
// and arrives there in order.
class WhoisLookupRunner::Observer : public WhoisLookupObserver {
public:
    Observer(WhoisLookupRunner* runner, const BackgroundTask::Post& post) : m_runner(runner), m_post(post) {}

    void Append(const wxString& text) override {
        // The text is captured by value: the closure runs later, when the caller's string may be
        // gone.
        m_post([runner = m_runner, text] { runner->m_pane.Append(text); });
    }
    void Progress(const wxString& text) override {
        m_post([runner = m_runner, text] { runner->m_status(text); });
    }
    void ConnectionOpen(bool open) override {
        m_post([runner = m_runner, open] { runner->m_connectionOpen = open; });
    }

private:
    WhoisLookupRunner* m_runner;
    const BackgroundTask::Post& m_post;
};

WhoisLookupRunner::WhoisLookupRunner(wxEvtHandler& owner, WhoisResultsPane& pane, StatusCall status, EndCall ended)
    : m_pane(pane), m_status(std::move(status)), m_ended(std::move(ended)), m_task(owner) {}

void WhoisLookupRunner::Start(const WhoisLookupRequest& request) {
    if (m_task.IsRunning())
        Stop();
    m_connectionOpen = false;
    // Measured after Stop, whose red note then lies before start: 500 characters plus a note of 39
    // give 539.
    const size_t start = m_pane.Text().length();
    m_task.Start([this, request, start](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        Observer observer(this, post);
        const WhoisLookupOutcome outcome = RunWhoisLookup(request, observer, cancel);
        return BackgroundTask::GuiCall([this, outcome, start] {
            m_connectionOpen = false;
            m_ended(outcome, start);
        });
    });
}

void WhoisLookupRunner::Stop() {
    m_task.Cancel();
    m_connectionOpen = false;
    m_status(wxString());
    m_pane.AppendStopped(_("Interrupted by user!\nConnection closed\n"));
}
