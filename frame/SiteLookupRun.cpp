#include "frame/SiteLookupRun.h"

#include "core/iana/IanaRegistry.h"
#include "core/iana/RegistryFile.h"
#include "core/net/TlsTrust.h"
#include "core/prefs/Preferences.h"
#include "core/sites/DomainBootstrapUpdate.h"
#include "core/sites/SiteDesks.h"
#include "core/whois/NetworkLookupSettings.h"
#include "core/whois/WhoisLookupPlan.h"
#include "core/whois/WhoisSettings.h"
#include "frame/SiteRows.h"
#include "gui/ProgramContext.h"
#include "gui/ShippedFiles.h"
#include "gui/SitesPanel.h"

#include <wx/confbase.h>
#include <wx/filename.h>

struct SiteLookupRun::Settings {
    SiteLookupsRequest request;
    wxString configDir;
    wxString v4Name;
    wxString v6Name;
    bool rdapWanted = true;
    wxString bootstrapPath;
};

// Hands each change to the window's thread, where it lands in the list.
class SiteLookupRun::Observer : public SiteLookupObserver {
public:
    Observer(SiteLookupRun& run, const BackgroundTask::Post& post) : m_run(run), m_post(post) {}

    void HostChanged(size_t index, const SiteHostLookup& host) override {
        m_post([run = &m_run, index, host] { Put(run->m_lookups.hosts, index, host, *run); });
    }
    void NetworkChanged(size_t index, const SiteNetworkLookup& network) override {
        m_post([run = &m_run, index, network] { Put(run->m_lookups.networks, index, network, *run); });
    }
    void DomainChanged(size_t index, const SiteDomainLookup& domain) override {
        m_post([run = &m_run, index, domain] { Put(run->m_lookups.domains, index, domain, *run); });
    }

private:
    // The lists grow as networks are found; the calls come in order.
    template <typename Item>
    static void Put(std::vector<Item>& items, size_t index, const Item& item, SiteLookupRun& run) {
        if (index >= items.size())
            items.resize(index + 1);
        items[index] = item;
        run.Show();
    }

    SiteLookupRun& m_run;
    const BackgroundTask::Post& m_post;
};

namespace {

// The registry file in force, the shipped copy standing in until an
// update installs one.
IanaRegistry LoadRegistry(const wxString& configDir, const wxString& dataFile, const char* shipped) {
    IanaRegistry registry;
    EnsureRegistryFile(configDir, dataFile, FindShippedFile(shipped));
    const wxString path = RegistryFilePath(configDir, dataFile);
    if (!path.empty())
        registry.Load(path);
    return registry;
}

DomainBootstrap LoadBootstrap(const wxString& path) {
    DomainBootstrapReading reading = ReadDomainBootstrapFile(path);
    return reading.bootstrap ? std::move(*reading.bootstrap) : DomainBootstrap();
}

// How many of the lookups have ended, for the progress.
struct Count {
    size_t ended = 0;
    size_t all = 0;
    size_t desks = 0;
};

template <typename Item>
void CountItems(const std::vector<Item>& items, Count& count) {
    for (const Item& item : items) {
        ++count.all;
        if (item.state != SiteLookupState::Waiting && item.state != SiteLookupState::LookingUp)
            ++count.ended;
    }
}

Count CountOf(const SiteLookups& lookups) {
    Count count;
    CountItems(lookups.hosts, count);
    CountItems(lookups.networks, count);
    CountItems(lookups.domains, count);
    for (const SiteNetworkLookup& network : lookups.networks)
        count.desks += IsReportable(network) ? 1 : 0;
    for (const SiteDomainLookup& domain : lookups.domains)
        count.desks += IsReportable(domain) ? 1 : 0;
    return count;
}

}  // namespace

SiteLookupRun::SiteLookupRun(wxEvtHandler& owner, ProgramContext& program, SitesPanel& panel,
                             SiteLookupRunListener& listener)
    : m_program(program), m_panel(panel), m_listener(listener), m_task(owner) {}

void SiteLookupRun::MessageShown(std::string_view utf8Message) {
    m_task.Cancel();
    m_listener.SiteLookupStatus(wxString());
    m_sites = utf8Message.empty() ? MessageSites() : FindMessageSites(utf8Message, Shorteners());
    m_lookups = PlanSiteLookups(m_sites);
    Show();
    if (g_iniPrefs.Bool(IE_SITES_LOOK_UP_ON_ARRIVAL))
        LookUp();
}

void SiteLookupRun::LookUp() {
    if (m_sites.hosts.empty())
        return;
    m_lookups = PlanSiteLookups(m_sites);
    if (!m_pace)
        m_pace = std::make_shared<RegistryPace>(ReadRegistryPace(*m_program.GetConfig()));
    m_task.Start([this, sites = m_sites, settings = ReadSettings(), contacts = m_contacts, pace = m_pace](
                     const CancelFlag& cancel, const BackgroundTask::Post& post) {
        const IanaRegistry v4 = LoadRegistry(settings.configDir, settings.v4Name, kShippedRegistryName);
        const IanaRegistry v6 = LoadRegistry(settings.configDir, settings.v6Name, kShippedRegistry6Name);
        SiteLookupsRequest request = settings.request;
        request.cache = contacts.get();
        request.networks.lookup.pace = pace.get();
        request.networks.planFor = [&](const IpAddress& address) {
            return PlanWhoisLookup(address.ToString(), kDefaultIanaEntry,
                                   RegistryFiles{v4, settings.v4Name, v6, settings.v6Name}, settings.rdapWanted);
        };
        Observer observer(*this, post);
        const SiteLookups lookups =
            LookUpSites(sites, request, LoadBootstrap(settings.bootstrapPath), observer, cancel);
        return BackgroundTask::GuiCall([this, lookups] { Finished(lookups); });
    });
    Show();
}

void SiteLookupRun::Stop() {
    m_task.RequestStop();
    Show();
}

std::vector<ReportDraft> SiteLookupRun::DraftsFor(const ReportDraft& source) const {
    const std::vector<SiteRow> ticked = m_panel.TickedDesks();
    if (ticked.empty())
        return {source};
    std::vector<ReportDesk> desks;
    if (!source.to.empty()) {
        ReportDesk desk = source.desk;
        desk.kind = ReportKind::SourceNetwork;
        desk.to = source.to;
        desk.address = source.reportAddress;
        desks.push_back(desk);
    }
    for (const SiteRow& row : ticked)
        desks.push_back(row.kind == SiteRow::Kind::HostingNetwork
                            ? HostingNetworkDesk(m_sites, m_lookups, row.index)
                            : RegistrarReportDesk(m_sites, m_lookups, row.index));
    return DraftsForDesks(source, desks);
}

SiteLookupRun::Settings SiteLookupRun::ReadSettings() const {
    const wxConfigBase& config = *m_program.GetConfig();
    Settings settings;
    WhoisLookupRequest& network = settings.request.networks.lookup;
    network.timeouts = WhoisTimeoutsOf(g_iniPrefs);
    network.timeouts.total = ReadWhoisAnswerSeconds(config);
    network.answerLimit = ReadWhoisAnswerLimit(config);
    network.caFile = ReadCaFile(config);
    network.abuseStrings = m_program.GetAbuseStrings();
    RegistrarLookupRequest& registrar = settings.request.registrar;
    registrar.timeouts = network.timeouts;
    registrar.answerLimit = network.answerLimit;
    registrar.caFile = network.caFile;
    settings.request.resolve = m_resolver;
    settings.configDir = m_program.GetConfigDir();
    settings.v4Name = g_iniPrefs.String(IE_IANA_DATAFILE);
    settings.v6Name = ReadIpv6DataFile(config);
    settings.rdapWanted = ReadRdapWanted(config);
    // The file the update check installed, else the one that came with the program.
    const wxString installed = settings.configDir + wxFileName::GetPathSeparator() + kDomainBootstrapName;
    settings.bootstrapPath = wxFileName::FileExists(installed) ? installed : FindShippedFile(kDomainBootstrapName);
    return settings;
}

const UrlShorteners& SiteLookupRun::Shorteners() {
    if (!m_shorteners) {
        m_shorteners = UrlShorteners::Read(FindShippedFile("url-shorteners.txt"));
        if (!m_shorteners)
            m_shorteners = UrlShorteners::Parse(wxString());
    }
    return *m_shorteners;
}

void SiteLookupRun::Show() {
    m_panel.ShowRows(SiteRowsOf(m_sites, m_lookups));
    const Count count = CountOf(m_lookups);
    wxString progress;
    if (m_task.IsStopping())
        progress = _("Stopping the lookups...");
    else if (m_task.IsRunning())
        progress = wxString::Format(_("Looking up sites: %zu of %zu done"), count.ended, count.all);
    else if (m_sites.hosts.empty())
        progress = _("No sites in this message");
    else if (count.ended == 0)
        progress = wxString::Format(wxPLURAL("%zu site, not looked up", "%zu sites, not looked up",
                                             m_sites.hosts.size()),
                                    m_sites.hosts.size());
    else
        progress = (m_lookups.cancelled ? _("Stopped: ") : wxString()) +
                   wxString::Format(wxPLURAL("%zu desk found", "%zu desks found", count.desks), count.desks);
    m_panel.ShowProgress(progress);
    m_panel.ShowRunning(m_task.IsRunning(), !m_sites.hosts.empty());
    if (m_task.IsRunning())
        m_listener.SiteLookupStatus(progress);
}

void SiteLookupRun::Finished(const SiteLookups& lookups) {
    m_lookups = lookups;
    Show();
    m_listener.SiteLookupStatus(m_panel.Progress());
}
