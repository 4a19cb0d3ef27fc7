// The history's file as it may be found: garbage, out of reach, held by
// another program, of an earlier or a later layout.
#include "core/history/ProgramHistory.h"
#include "core/history/ReportHistory.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

// Short: these tests wait for the lock to be given up.
constexpr int kBusyMilliseconds = 50;

std::optional<HistoryProblem> ProblemOpening(const wxString& path) {
    auto opened = ReportHistory::Open(path, kBusyMilliseconds);
    if (const auto* problem = std::get_if<HistoryProblem>(&opened))
        return *problem;
    return std::nullopt;
}

SqliteConnection Connect(const wxString& path) {
    SqliteError error;
    std::optional<SqliteConnection> connection = SqliteConnection::Open(path, kBusyMilliseconds, error);
    EXPECT_TRUE(connection) << error.text;
    return std::move(*connection);
}

void WriteBytes(const wxString& path, const std::string& bytes) {
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_TRUE(file.Write(bytes.data(), bytes.size()) == bytes.size());
}

struct BrokenCase {
    const char* name;
    // Makes the place bad for dir's history file; returns that file's path.
    std::function<wxString(const TempDir& dir)> spoil;
    HistoryProblem::Kind kind;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class UnusableHistory : public testing::TestWithParam<BrokenCase> {};

TEST_P(UnusableHistory, IsAProblemOfItsKind) {
    TempDir dir;
    const wxString path = GetParam().spoil(dir);
    if (path.empty())
        GTEST_SKIP() << "root writes into any folder";
    const std::optional<HistoryProblem> problem = ProblemOpening(path);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, GetParam().kind) << problem->detail;

    // The program goes on without it, and says so once.
    ProgramHistory program(wxFileName(path).GetPath(), kBusyMilliseconds);
    EXPECT_FALSE(program.ReportedBefore("abuse@net.example", {"id@spam", "d"}));
    program.Record({ReportRecord{}});
    program.SaveContacts({{"192.0.2.0", "192.0.2.255", "abuse@net.example", "rdap", "NET", 1}});
    EXPECT_TRUE(program.LoadContacts().empty());
    EXPECT_TRUE(std::holds_alternative<HistoryProblem>(program.List({})));
    const std::optional<wxString> warning = program.TakeWarning();
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->Contains("Reports are sent and logged as before")) << *warning;
    EXPECT_FALSE(program.TakeWarning());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableHistory,
    testing::Values(
        BrokenCase{"a file of garbage",
                   [](const TempDir& dir) {
                       const wxString path = dir.File("history.sqlite");
                       WriteBytes(path, std::string(8192, 'x'));
                       return path;
                   },
                   HistoryProblem::Kind::Damaged},
        BrokenCase{"a database whose pages were overwritten",
                   [](const TempDir& dir) {
                       const wxString path = dir.File("history.sqlite");
                       { auto made = ReportHistory::Open(path); }
                       wxFFile file(path, "r+b");
                       file.Seek(100);  // past the file header, into the schema's page
                       const std::string junk(3000, '\x7f');
                       file.Write(junk.data(), junk.size());
                       return path;
                   },
                   HistoryProblem::Kind::Damaged},
        BrokenCase{"a read-only folder",
                   [](const TempDir& dir) {
                       if (::geteuid() == 0)
                           return wxString();
                       const wxString folder = dir.File("locked");
                       ::mkdir(folder.fn_str(), 0555);
                       return folder + "/history.sqlite";
                   },
                   HistoryProblem::Kind::Unwritable},
        BrokenCase{"a read-only file",
                   [](const TempDir& dir) {
                       if (::geteuid() == 0)
                           return wxString();
                       const wxString path = dir.File("history.sqlite");
                       { auto made = ReportHistory::Open(path); }
                       ::chmod(path.fn_str(), 0444);
                       return path;
                   },
                   HistoryProblem::Kind::Unwritable},
        BrokenCase{"a folder that is a file",
                   [](const TempDir& dir) {
                       WriteBytes(dir.File("plain"), "not a folder");
                       return dir.File("plain") + "/history.sqlite";
                   },
                   HistoryProblem::Kind::Unwritable},
        BrokenCase{"a later layout",
                   [](const TempDir& dir) {
                       const wxString path = dir.File("history.sqlite");
                       Connect(path).Execute("PRAGMA user_version = 99");
                       return path;
                   },
                   HistoryProblem::Kind::Newer}),
    CaseName());

// Another program holds the file with an exclusive lock: even reading
// waits, then gives up.
TEST(LockedHistory, OpeningGivesUpAfterTheWait) {
    TempDir dir;
    const wxString path = dir.File("history.sqlite");
    { auto made = ReportHistory::Open(path); }
    SqliteConnection other = Connect(path);
    ASSERT_FALSE(other.Execute("BEGIN EXCLUSIVE"));
    const std::optional<HistoryProblem> problem = ProblemOpening(path);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, HistoryProblem::Kind::Locked) << problem->detail;
}

// Another program is writing: the history reads, a write gives up after
// the wait and leaves nothing half done, and works once the lock is gone.
TEST(LockedHistory, AWriteGivesUpAndWorksOnceTheLockIsGone) {
    TempDir dir;
    const wxString path = dir.File("history.sqlite");
    auto opened = ReportHistory::Open(path, kBusyMilliseconds);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ReportHistory>>(opened));
    ReportHistory& history = *std::get<std::unique_ptr<ReportHistory>>(opened);
    ReportRecord row;
    row.desk = "abuse@net.example";
    row.messageId = "id@spam";

    SqliteConnection other = Connect(path);
    ASSERT_FALSE(other.Execute("BEGIN IMMEDIATE"));
    const std::optional<HistoryProblem> problem = history.Record({row, row});
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, HistoryProblem::Kind::Locked) << problem->detail;
    auto before = history.ReportedBefore(row.desk, row.messageId, "");
    ASSERT_TRUE(std::holds_alternative<std::optional<PriorReport>>(before));
    EXPECT_FALSE(std::get<std::optional<PriorReport>>(before));

    ASSERT_FALSE(other.Execute("ROLLBACK"));
    EXPECT_FALSE(history.Record({row}));
    auto listed = history.List({});
    ASSERT_TRUE(std::holds_alternative<std::vector<ReportRecord>>(listed));
    EXPECT_EQ(std::get<std::vector<ReportRecord>>(listed).size(), 1u);
}

// A write that fails after the history was opened is told once, like a
// failed open, and the history goes on answering.
TEST(ProgramHistoryWarning, ALaterFailureIsToldOnce) {
    TempDir dir;
    ProgramHistory program(dir.Path(), kBusyMilliseconds);
    ReportRecord row;
    row.desk = "abuse@net.example";
    row.messageId = "id@spam";
    program.Record({row});
    EXPECT_FALSE(program.TakeWarning());

    SqliteConnection other = Connect(program.Path());
    ASSERT_FALSE(other.Execute("BEGIN IMMEDIATE"));
    program.Record({row});
    const std::optional<wxString> warning = program.TakeWarning();
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->Contains("in use by another program")) << *warning;
    program.Record({row});
    EXPECT_FALSE(program.TakeWarning());
    ASSERT_FALSE(other.Execute("ROLLBACK"));
    EXPECT_TRUE(program.ReportedBefore("abuse@net.example", {"id@spam", ""}));
    program.SaveContacts({{"192.0.2.0", "192.0.2.255", "abuse@net.example", "rdap", "NET", 1}});
    ASSERT_EQ(program.LoadContacts().size(), 1u);
    EXPECT_EQ(program.LoadContacts()[0].abuseAddress, "abuse@net.example");
}

// The file as the first layout wrote it: the reports without kind and
// format, found by Message-ID only, and no contact cache.
TEST(HistoryMigration, AFileOfTheFirstLayoutIsBroughtUpToDate) {
    TempDir dir;
    const wxString path = dir.File("history.sqlite");
    {
        SqliteConnection first = Connect(path);
        ASSERT_FALSE(first.Execute(
            "CREATE TABLE reports (id INTEGER PRIMARY KEY, reported_at INTEGER NOT NULL,"
            " report_number TEXT NOT NULL, profile TEXT NOT NULL, desk TEXT NOT NULL,"
            " source_address TEXT NOT NULL, message_id TEXT NOT NULL, content_digest TEXT NOT NULL);"
            "CREATE INDEX reports_by_message ON reports(desk, message_id, reported_at);"
            "INSERT INTO reports VALUES (1, 100, 'A7', 'Home', 'abuse@net.example', '192.0.2.7', 'id@spam', 'd1');"
            "PRAGMA user_version = 1;"));
    }
    auto opened = ReportHistory::Open(path, kBusyMilliseconds);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ReportHistory>>(opened))
        << std::get<HistoryProblem>(opened).detail;
    ReportHistory& history = *std::get<std::unique_ptr<ReportHistory>>(opened);

    auto listed = history.List({});
    ASSERT_TRUE(std::holds_alternative<std::vector<ReportRecord>>(listed));
    const std::vector<ReportRecord>& rows = std::get<std::vector<ReportRecord>>(listed);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].reportNumber, "A7");
    EXPECT_EQ(rows[0].kind, "");
    EXPECT_EQ(rows[0].format, "");
    auto before = history.ReportedBefore("abuse@net.example", "", "d1");
    ASSERT_TRUE(std::holds_alternative<std::optional<PriorReport>>(before));
    EXPECT_TRUE(std::get<std::optional<PriorReport>>(before)) << "found by content after the migration";
    EXPECT_FALSE(history.SaveContacts({{"192.0.2.0", "192.0.2.255", "abuse@net.example", "rdap", "NET", 1}}));

    SqliteConnection reader = Connect(path);
    SqliteError error;
    std::optional<SqliteStatement> version = reader.Prepare("PRAGMA user_version", error);
    ASSERT_TRUE(version && version->Step());
    EXPECT_EQ(version->Number(0), kHistorySchemaVersion);
}

}  // namespace
