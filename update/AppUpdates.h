// The program's two update checks: the refresh of the local IANA registry
// files (IPv4, then IPv6, then the RDAP bootstrap file for domains) and the check for a newer program version. Each runs on a thread of
// its own behind a progress window with Cancel, and the other windows take
// no input until it has ended; one check runs at a time. The main window
// owns the checks and hears from them through AppUpdatesListener.
#pragma once

#include "core/net/IpAddress.h"
#include "gui/BackgroundTask.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>

class ProgramContext;
class ProgressScope;
class wxWindow;
struct ProgressTexts;
struct DomainBootstrapCheck;
struct RegistryCheckOutcome;
struct RegistryCheckRequest;
struct VersionCheckAddresses;
struct VersionCheckOutcome;

class AppUpdatesListener {
public:
    // Status field 1 while a check runs; empty once it has ended.
    virtual void ShowUpdateStatus(const wxString& text) = 0;
    // A note for status field 1 that stays a while ("Updated IANA data").
    virtual void ShowUpdateNote(const wxString& text) = 0;
    // A line for the log pane.
    virtual void LogUpdateLine(const wxString& text) = 0;

protected:
    ~AppUpdatesListener() = default;
};

// The registry files a check installed: the new `IANA/DataFile` and
// `IANA/DataFile6`; empty for a family whose file stayed.
struct InstalledRegistries {
    wxString v4;
    wxString v6;
};

class AppUpdates {
public:
    // Runs once a registry check has ended, however it ended (cancelled
    // too), with the files it installed.
    using IanaDone = std::function<void(const InstalledRegistries& installed)>;

    // window: where the checks' questions and messages stand.
    AppUpdates(wxWindow& window, ProgramContext& program, AppUpdatesListener& listener);
    ~AppUpdates();
    AppUpdates(const AppUpdates&) = delete;
    AppUpdates& operator=(const AppUpdates&) = delete;

    // The IANA registry files, IPv4 then IPv6, each asked about on its
    // own: quiet (at start-up) says nothing when a file is current or its
    // download fails; from the options dialog it says so, the current
    // files in one message at the end. A check asked for while another
    // runs does not start.
    void CheckIanaUpdate(bool quiet, IanaDone whenDone = {});
    // The program's version: fromMenu also says when there is no newer
    // version or no address to ask; at start-up a missing address skips
    // the check quietly. whenDone runs once the check has ended.
    void CheckNewVersion(bool fromMenu, std::function<void()> whenDone = {});
    bool IsChecking() const { return m_task.IsRunning(); }
    // Stops the running check; nothing changes.
    void Cancel();

private:
    using Family = IpAddress::Family;

    // The job behind its progress window, its progress in status field 1.
    void StartJob(const ProgressTexts& texts, const wxString& statusText, BackgroundTask::Job job);
    void ShowProgress(uint64_t received, uint64_t expected);
    // For the job's thread: hands the bytes received to ShowProgress.
    std::function<void(uint64_t, uint64_t)> ProgressPoster(const BackgroundTask::Post& post);
    // The answers below take input: the progress window goes first.
    void CloseProgressWindow();
    void EndCheck();
    // One family's part of the registry check; the next family's follows its end.
    void CheckRegistry(Family family);
    void FinishRegistryCheck(const RegistryCheckOutcome& outcome, const RegistryCheckRequest& request);
    // The domains' RDAP bootstrap file, after the registries: a newer one is
    // taken without a question, as the lookups need no choice about it.
    void CheckDomainBootstrap();
    void FinishDomainBootstrapCheck(const DomainBootstrapCheck& check, const wxString& url);
    void EndRegistryCheck();
    // Asks whether to take the newer download; its name once it became the local copy.
    wxString InstallRegistryUpdate(const RegistryCheckOutcome& outcome, Family family);
    void FinishVersionCheck(const VersionCheckOutcome& outcome, const VersionCheckAddresses& addresses, bool fromMenu);

    wxWindow& m_window;
    ProgramContext& m_program;
    AppUpdatesListener& m_listener;
    std::unique_ptr<ProgressScope> m_progress;
    std::function<void()> m_done;
    wxString m_statusText;  // status field 1 while the check runs
    // The registry check under way.
    bool m_quiet = false;
    InstalledRegistries m_installed;
    wxString m_currentNews;  // "You have the latest ..." of each family found current
    bool m_otherNews = false;  // a file was newer, or its check failed
    wxString m_installedNote;  // "Updated IANA data" once a file was installed
    // Last member: it goes first, while everything its calls touch exists.
    BackgroundTask m_task;
};
