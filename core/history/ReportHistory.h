// The history of accepted reports and the contact cache, in one SQLite
// file of the configuration folder. The file carries its layout's version
// (user_version) and is brought up to the current one, step by step, when
// it is opened. Every failure is a HistoryProblem: the caller goes on
// without history.
#pragma once

#include "core/history/ContactRow.h"
#include "core/history/HistoryProblem.h"
#include "core/history/HistorySource.h"
#include "core/history/ReportRecord.h"
#include "core/history/SqliteDatabase.h"

#include <wx/string.h>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The layout this program reads and writes.
constexpr int kHistorySchemaVersion = 2;
// How long a lock another program holds is waited for before giving up.
constexpr int kHistoryBusyMilliseconds = 2000;

class ReportHistory {
public:
    // Opens the file at path, creating it, or migrating it from an earlier
    // layout. A file of a later layout is left as it is (Newer).
    static HistoryResult<std::unique_ptr<ReportHistory>> Open(const wxString& path,
                                                               int busyMilliseconds = kHistoryBusyMilliseconds);

    // Keeps the rows of one report (a row per desk), all or none.
    std::optional<HistoryProblem> Record(const std::vector<ReportRecord>& rows);
    // The last report to desk of the message with this Message-ID or this
    // content digest (an empty one matches nothing).
    HistoryResult<std::optional<PriorReport>> ReportedBefore(const wxString& desk, const wxString& messageId,
                                                             const wxString& contentDigest);
    // The reports the filter lets through, the newest first.
    HistoryResult<std::vector<ReportRecord>> List(const HistoryFilter& filter);
    // How many reports the filter lets through, whatever its `most`.
    HistoryResult<int64_t> Count(const HistoryFilter& filter);

    // Keeps the rows, each replacing the row of the same range.
    std::optional<HistoryProblem> SaveContacts(const std::vector<ContactRow>& rows);
    HistoryResult<std::vector<ContactRow>> LoadContacts();

private:
    explicit ReportHistory(SqliteConnection connection) : m_db(std::move(connection)) {}
    std::optional<HistoryProblem> Migrate();
    HistoryProblem LastProblem() const { return ProblemOf(m_db.LastError()); }
    // Runs write with a write transaction around it: committed when it
    // gives no problem, rolled back when it does.
    template <typename Write>
    std::optional<HistoryProblem> InTransaction(Write write);
    // Inserts every row with sql, its values bound by bind, all or none.
    template <typename Row, typename BindRow>
    std::optional<HistoryProblem> InsertAll(const char* sql, const std::vector<Row>& rows, BindRow bind);

    SqliteConnection m_db;
};
