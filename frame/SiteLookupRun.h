// The spam's sites for the main window: found in each message it shows,
// listed on the "Sites" page, and looked up in the background, a few at a
// time, either at once (`[Sites] LookUpOnArrival`) or when the user presses
// "Look up sites". "Stop" ends the lookups and keeps what they found; a new
// message drops the old lookups. The window never waits for them. A
// network found for one message is not asked again for the next.
#pragma once

#include "core/report/ReportDraft.h"
#include "core/sites/MessageSites.h"
#include "core/sites/SiteLookups.h"
#include "core/sites/UrlShorteners.h"
#include "core/whois/ContactCache.h"
#include "core/whois/RegistryPace.h"
#include "gui/BackgroundTask.h"

#include <wx/string.h>

#include <memory>
#include <optional>

class ProgramContext;
class SitesPanel;

// What the run tells the window, on the window's thread.
class SiteLookupRunListener {
public:
    // What the lookups do now, or how they ended; empty once that is past.
    virtual void SiteLookupStatus(const wxString& text) = 0;

protected:
    ~SiteLookupRunListener() = default;
};

class SiteLookupRun {
public:
    SiteLookupRun(wxEvtHandler& owner, ProgramContext& program, SitesPanel& panel,
                  SiteLookupRunListener& listener);

    // The message the window shows now (empty for none), in UTF-8.
    void MessageShown(std::string_view utf8Message);
    // "Look up sites": the message's sites, looked up again from the start.
    void LookUp();
    // "Stop": the lookups under way end at their next wait; what they found stays.
    void Stop();
    bool IsRunning() const { return m_task.IsRunning(); }

    // What Send hands to the sender: the source network's draft (when its
    // "To:" names a desk, or when no desk of the sites is ticked) and one
    // for each desk ticked on the "Sites" page.
    std::vector<ReportDraft> DraftsFor(const ReportDraft& source) const;

    const MessageSites& Sites() const { return m_sites; }
    const SiteLookups& Lookups() const { return m_lookups; }
    // How names are resolved; the system's resolver unless given another.
    void UseResolver(AddressResolver resolver) { m_resolver = std::move(resolver); }

private:
    class Observer;

    // Everything the lookups need, read from the settings on this thread.
    struct Settings;
    Settings ReadSettings() const;
    const UrlShorteners& Shorteners();
    void Show();
    void Finished(const SiteLookups& lookups);

    ProgramContext& m_program;
    SitesPanel& m_panel;
    SiteLookupRunListener& m_listener;
    BackgroundTask m_task;
    std::optional<UrlShorteners> m_shorteners;
    // The networks' desks found for the messages before, so that a network
    // is asked once a day; shared with a job that outlives this run.
    std::shared_ptr<ContactCache> m_contacts = std::make_shared<ContactCache>();
    // Each registry's pace across the messages of this run, made from the
    // settings at the first lookup; shared as the cache is.
    std::shared_ptr<RegistryPace> m_pace;
    AddressResolver m_resolver;
    MessageSites m_sites;
    SiteLookups m_lookups;
};
