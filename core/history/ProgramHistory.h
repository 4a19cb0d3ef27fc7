// The report history as the running program uses it: opened on first use
// from the configuration folder, and when it cannot be used, the program
// goes on without it. The first problem is handed out once, for a warning;
// the ones after it are kept quiet.
#pragma once

#include "core/history/ReportHistory.h"
#include "core/history/SpamIdentity.h"

#include <wx/string.h>

#include <memory>
#include <optional>

// The file's name in the configuration folder.
extern const char* const kHistoryFileName;

class ProgramHistory : public HistorySource {
public:
    // configDir: the configuration folder; busyMilliseconds: the wait for
    // another program's lock.
    explicit ProgramHistory(const wxString& configDir, int busyMilliseconds = kHistoryBusyMilliseconds);

    // The last report of this message to desk; nothing when there is none
    // or the history cannot tell.
    std::optional<PriorReport> ReportedBefore(const wxString& desk, const SpamIdentity& spam);
    void Record(const std::vector<ReportRecord>& rows);
    // The problem when the history cannot be read.
    HistoryResult<std::vector<ReportRecord>> List(const HistoryFilter& filter) override;
    HistoryResult<int64_t> Count(const HistoryFilter& filter) override;

    // The contact cache across runs: saved rows replace those of their
    // range; without a history nothing is kept and nothing loaded.
    void SaveContacts(const std::vector<ContactRow>& rows);
    std::vector<ContactRow> LoadContacts();

    // The first problem met, described, once; afterwards nothing.
    std::optional<wxString> TakeWarning();
    const wxString& Path() const { return m_path; }

private:
    ReportHistory* History();
    void Note(const HistoryProblem& problem);

    wxString m_path;
    int m_busyMilliseconds;
    bool m_opened = false;  // an open was tried (it is not tried again)
    std::unique_ptr<ReportHistory> m_history;
    std::optional<HistoryProblem> m_problem;  // the first one met
    bool m_warned = false;
};
