#include "core/history/ReportHistory.h"

#include <string>

namespace {

// The steps from each layout to the next: kMigrations[n] turns layout n
// into n + 1. Layout 0 is the empty file of a first run.
const char* const kMigrations[] = {
    // 1: the reports, found again by desk and Message-ID.
    "CREATE TABLE reports ("
    " id INTEGER PRIMARY KEY,"
    " reported_at INTEGER NOT NULL,"
    " report_number TEXT NOT NULL,"
    " profile TEXT NOT NULL,"
    " desk TEXT NOT NULL,"
    " source_address TEXT NOT NULL,"
    " message_id TEXT NOT NULL,"
    " content_digest TEXT NOT NULL);"
    "CREATE INDEX reports_by_message ON reports(desk, message_id, reported_at);",
    // 2: what kind of desk and which format; found again by content too,
    // listed by date; the contact cache.
    "ALTER TABLE reports ADD COLUMN kind TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE reports ADD COLUMN format TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX reports_by_content ON reports(desk, content_digest, reported_at);"
    "CREATE INDEX reports_by_date ON reports(reported_at);"
    "CREATE TABLE contacts ("
    " range_first TEXT NOT NULL,"
    " range_last TEXT NOT NULL,"
    " abuse_address TEXT NOT NULL,"
    " source TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " found_at INTEGER NOT NULL,"
    " PRIMARY KEY (range_first, range_last));",
};
static_assert(std::size(kMigrations) == kHistorySchemaVersion, "one step to each layout");

}  // namespace

HistoryResult<std::unique_ptr<ReportHistory>> ReportHistory::Open(const wxString& path, int busyMilliseconds) {
    SqliteError error;
    std::optional<SqliteConnection> connection = SqliteConnection::Open(path, busyMilliseconds, error);
    if (!connection)
        return ProblemOf(error);
    // SQLite falls back to reading a file it may not write.
    if (connection->IsReadOnly())
        return HistoryProblem{HistoryProblem::Kind::Unwritable, wxString()};
    std::unique_ptr<ReportHistory> history(new ReportHistory(std::move(*connection)));
    if (std::optional<HistoryProblem> problem = history->Migrate())
        return *problem;
    return history;
}

template <typename Write>
std::optional<HistoryProblem> ReportHistory::InTransaction(Write write) {
    // IMMEDIATE: the write lock is taken (or waited for) at once, so a lock
    // held elsewhere is found before anything is half done.
    if (m_db.Execute("BEGIN IMMEDIATE"))
        return LastProblem();
    if (std::optional<HistoryProblem> problem = write()) {
        m_db.Execute("ROLLBACK");
        return problem;
    }
    if (m_db.Execute("COMMIT")) {
        const HistoryProblem problem = LastProblem();
        m_db.Execute("ROLLBACK");
        return problem;
    }
    return std::nullopt;
}

std::optional<HistoryProblem> ReportHistory::Migrate() {
    SqliteError error;
    auto readVersion = [&]() -> HistoryResult<int> {
        std::optional<SqliteStatement> query = m_db.Prepare("PRAGMA user_version", error);
        if (!query)
            return ProblemOf(error);
        if (!query->Step())
            return LastProblem();
        return static_cast<int>(query->Number(0));
    };
    // The version sits in the file's header; reading the schema finds a
    // damaged file before it is used.
    {
        std::optional<SqliteStatement> schema = m_db.Prepare("SELECT count(*) FROM sqlite_schema", error);
        if (!schema)
            return ProblemOf(error);
        if (!schema->Step())
            return LastProblem();
    }
    const HistoryResult<int> found = readVersion();
    if (const auto* problem = std::get_if<HistoryProblem>(&found))
        return *problem;
    const int version = std::get<int>(found);
    if (version > kHistorySchemaVersion)
        return HistoryProblem{HistoryProblem::Kind::Newer, wxString()};
    if (version < 0)
        return HistoryProblem{HistoryProblem::Kind::Damaged, wxString()};
    for (int from = version; from < kHistorySchemaVersion; ++from) {
        std::optional<HistoryProblem> problem = InTransaction([&]() -> std::optional<HistoryProblem> {
            // Another program may have moved the file on while this one waited for the lock.
            const HistoryResult<int> now = readVersion();
            if (const auto* failed = std::get_if<HistoryProblem>(&now))
                return *failed;
            if (std::get<int>(now) != from)
                return std::nullopt;
            if (m_db.Execute(kMigrations[from]))
                return LastProblem();
            const wxString setVersion = wxString::Format("PRAGMA user_version = %d", from + 1);
            if (m_db.Execute(setVersion.utf8_str()))
                return LastProblem();
            return std::nullopt;
        });
        if (problem)
            return problem;
    }
    return std::nullopt;
}

template <typename Row, typename BindRow>
std::optional<HistoryProblem> ReportHistory::InsertAll(const char* sql, const std::vector<Row>& rows, BindRow bind) {
    return InTransaction([&]() -> std::optional<HistoryProblem> {
        SqliteError error;
        std::optional<SqliteStatement> insert = m_db.Prepare(sql, error);
        if (!insert)
            return ProblemOf(error);
        for (const Row& row : rows) {
            bind(*insert, row);
            if (std::optional<SqliteError> failed = insert->Run())
                return ProblemOf(*failed);
        }
        return std::nullopt;
    });
}

std::optional<HistoryProblem> ReportHistory::Record(const std::vector<ReportRecord>& rows) {
    return InsertAll("INSERT INTO reports (reported_at, report_number, profile, desk, kind, source_address,"
                     " message_id, content_digest, format) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     rows, [](SqliteStatement& insert, const ReportRecord& row) {
                         insert.Bind(1, row.reportedAt);
                         insert.Bind(2, row.reportNumber);
                         insert.Bind(3, row.profile);
                         insert.Bind(4, row.desk.Lower());
                         insert.Bind(5, row.kind);
                         insert.Bind(6, row.sourceAddress);
                         insert.Bind(7, row.messageId);
                         insert.Bind(8, row.contentDigest);
                         insert.Bind(9, row.format);
                     });
}

HistoryResult<std::optional<PriorReport>> ReportHistory::ReportedBefore(const wxString& desk,
                                                                        const wxString& messageId,
                                                                        const wxString& contentDigest) {
    // Two lookups, each along its own index, rather than one OR that
    // SQLite might answer by reading the table.
    SqliteError error;
    std::optional<SqliteStatement> query = m_db.Prepare(
        "SELECT reported_at, desk FROM reports WHERE desk = ?1 AND message_id = ?2 AND ?2 <> ''"
        " UNION ALL "
        "SELECT reported_at, desk FROM reports WHERE desk = ?1 AND content_digest = ?3 AND ?3 <> ''"
        " ORDER BY reported_at DESC LIMIT 1",
        error);
    if (!query)
        return ProblemOf(error);
    query->Bind(1, desk.Lower());
    query->Bind(2, messageId);
    query->Bind(3, contentDigest);
    if (query->Step())
        return std::optional<PriorReport>(PriorReport{query->Number(0), query->Text(1)});
    if (query->Failed())
        return LastProblem();
    return std::optional<PriorReport>();
}

namespace {

// The rows a filter lets through; its values are ?1 to ?4 (BindFilter).
const char* const kFilterWhere =
    " WHERE (?1 = '' OR instr(desk, ?1) > 0)"
    " AND (?2 = '' OR instr(lower(source_address), ?2) > 0)"
    " AND (?3 = 0 OR reported_at >= ?3) AND (?4 = 0 OR reported_at <= ?4)";

void BindFilter(SqliteStatement& query, const HistoryFilter& filter) {
    query.Bind(1, filter.desk.Lower());
    query.Bind(2, filter.address.Lower());
    query.Bind(3, filter.from);
    query.Bind(4, filter.until);
}

}  // namespace

HistoryResult<std::vector<ReportRecord>> ReportHistory::List(const HistoryFilter& filter) {
    SqliteError error;
    const std::string sql = std::string("SELECT reported_at, report_number, profile, desk, kind, source_address,"
                                        " message_id, content_digest, format FROM reports") +
                            kFilterWhere + " ORDER BY reported_at DESC, id DESC LIMIT ?5";
    std::optional<SqliteStatement> query = m_db.Prepare(sql.c_str(), error);
    if (!query)
        return ProblemOf(error);
    BindFilter(*query, filter);
    // A negative limit is none.
    query->Bind(5, filter.most > 0 ? filter.most : int64_t{-1});
    std::vector<ReportRecord> rows;
    while (query->Step()) {
        ReportRecord& row = rows.emplace_back();
        row.reportedAt = query->Number(0);
        row.reportNumber = query->Text(1);
        row.profile = query->Text(2);
        row.desk = query->Text(3);
        row.kind = query->Text(4);
        row.sourceAddress = query->Text(5);
        row.messageId = query->Text(6);
        row.contentDigest = query->Text(7);
        row.format = query->Text(8);
    }
    if (query->Failed())
        return LastProblem();
    return rows;
}

HistoryResult<int64_t> ReportHistory::Count(const HistoryFilter& filter) {
    SqliteError error;
    const std::string sql = std::string("SELECT count(*) FROM reports") + kFilterWhere;
    std::optional<SqliteStatement> query = m_db.Prepare(sql.c_str(), error);
    if (!query)
        return ProblemOf(error);
    BindFilter(*query, filter);
    if (!query->Step())
        return LastProblem();
    return query->Number(0);
}

std::optional<HistoryProblem> ReportHistory::SaveContacts(const std::vector<ContactRow>& rows) {
    return InsertAll("INSERT OR REPLACE INTO contacts (range_first, range_last, abuse_address, source, name, found_at)"
                     " VALUES (?, ?, ?, ?, ?, ?)",
                     rows, [](SqliteStatement& insert, const ContactRow& row) {
                         insert.Bind(1, row.rangeFirst);
                         insert.Bind(2, row.rangeLast);
                         insert.Bind(3, row.abuseAddress);
                         insert.Bind(4, row.source);
                         insert.Bind(5, row.name);
                         insert.Bind(6, row.foundAt);
                     });
}

HistoryResult<std::vector<ContactRow>> ReportHistory::LoadContacts() {
    SqliteError error;
    std::optional<SqliteStatement> query = m_db.Prepare(
        "SELECT range_first, range_last, abuse_address, source, name, found_at FROM contacts"
        " ORDER BY range_first, range_last",
        error);
    if (!query)
        return ProblemOf(error);
    std::vector<ContactRow> rows;
    while (query->Step())
        rows.push_back({query->Text(0), query->Text(1), query->Text(2), query->Text(3), query->Text(4),
                        query->Number(5)});
    if (query->Failed())
        return LastProblem();
    return rows;
}
